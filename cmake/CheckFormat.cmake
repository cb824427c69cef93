# Fails when a C++ file of the project differs from what clang-format makes of it: every .cpp
# and .h the repository holds or would add (tracked, and new files not ignored), wherever they
# lie; without git (a source archive), every one under the source folder outside build folders.
# cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<project> -P CheckFormat.cmake
find_package(Git QUIET)
set(files)
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} ls-files --cached --others --exclude-standard
                            -- *.cpp *.h
                    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE listed
                    RESULT_VARIABLE listing OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT listing EQUAL 0)
        message(FATAL_ERROR "git cannot list the sources of ${SOURCE_DIR}")
    endif()
    string(REPLACE "\n" ";" listed "${listed}")
    foreach(file IN LISTS listed)
        # A file deleted but not yet committed is listed still.
        if(EXISTS ${SOURCE_DIR}/${file})
            list(APPEND files ${SOURCE_DIR}/${file})
        endif()
    endforeach()
else()
    file(GLOB_RECURSE found ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
    foreach(file IN LISTS found)
        file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
        if(NOT relative MATCHES "^(build[^/]*|\\.[^/]*)/")
            list(APPEND files ${file})
        endif()
    endforeach()
endif()
list(SORT files)
if(NOT files)
    message(FATAL_ERROR "no C++ files found under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Files above are not formatted; run clang-format -i on them.")
endif()
