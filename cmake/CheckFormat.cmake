# Fails when a C++ file of the project differs from what clang-format makes of it.
# cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<project> -P CheckFormat.cmake
set(files)
foreach(area app bench catalogue core photo tests)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${area}/*.cpp ${SOURCE_DIR}/${area}/*.h)
    list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Files above are not formatted; run clang-format -i on them.")
endif()
