# Unit tests of the calculation core (no Qt).
add_executable(core-tests
    core/FieldRulesTest.cpp
    core/FormulasTest.cpp
    core/NumberFormatTest.cpp
    core/NumberTextTest.cpp)
target_link_libraries(core-tests PRIVATE quorvex_core quorvex_test_support GTest::gtest_main)
target_compile_definitions(core-tests PRIVATE QUORVEX_TEST_DATA="${QUORVEX_TEST_DATA}")
quorvex_warnings(core-tests)
gtest_discover_tests(core-tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
