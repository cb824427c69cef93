# The sources as clang-format writes them (.clang-format): `cmake --build build --target format`
# checks by hand, the test `format` in every test run.
find_program(CLANG_FORMAT clang-format REQUIRED)
add_custom_target(format
    COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${CLANG_FORMAT} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckFormat.cmake
    COMMENT "Checking the format of the sources")
add_test(NAME format
         COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${CLANG_FORMAT} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckFormat.cmake)
set_tests_properties(format PROPERTIES LABELS unit)
