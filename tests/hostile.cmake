# Hostile inputs: huge, random and strange catalogues and field texts. The inputs are generated
# at run time. Each test has a time limit, so a hang or a quadratic slowdown fails it.
add_executable(hostile-tests
    hostile/HostileCatalogueTest.cpp
    hostile/HostileFieldTest.cpp)
target_link_libraries(hostile-tests PRIVATE quorvex_catalogue quorvex_test_support
                                            GTest::gtest_main)
quorvex_warnings(hostile-tests)
gtest_discover_tests(hostile-tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120 LABELS hostile)
