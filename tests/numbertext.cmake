# Number text case tables (tests/data/numbertext/*.tsv), checked by numbertext-cases under the
# environment's locale and again under a locale with a comma as decimal point.
add_executable(numbertext-cases numbertext/NumberTextCases.cpp numbertext/CaseTable.cpp)
target_link_libraries(numbertext-cases PRIVATE quorvex_core quorvex_test_support)
quorvex_warnings(numbertext-cases)

file(GLOB numbertext_tables CONFIGURE_DEPENDS ${QUORVEX_TEST_DATA}/numbertext/*.tsv)
list(SORT numbertext_tables)
add_test(NAME numbertext-cases COMMAND numbertext-cases ${numbertext_tables})
add_test(NAME numbertext-cases-comma-locale
         COMMAND numbertext-cases --require-comma-locale ${numbertext_tables})
set_tests_properties(numbertext-cases-comma-locale PROPERTIES ENVIRONMENT LC_ALL=de_DE.UTF-8)

add_test(NAME numbertext-cases-reports-faults
         COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:numbertext-cases>
                 -DTABLE_DIR=${QUORVEX_TEST_DATA}/numbertext-runner
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/numbertext/ExpectReport.cmake)
set_tests_properties(numbertext-cases numbertext-cases-comma-locale numbertext-cases-reports-faults
                     PROPERTIES LABELS unit)
