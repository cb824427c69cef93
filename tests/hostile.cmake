# Hostile inputs: huge, random and strange catalogues and field texts. The inputs are generated
# at run time. Each test has a time limit, so a hang or a quadratic slowdown fails it.
file(GLOB hostile_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/hostile/*.cpp)
add_executable(hostile-tests ${hostile_test_sources})
# The recording fake fields are shared with the core tests.
target_include_directories(hostile-tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/hostile
                                                 ${CMAKE_CURRENT_SOURCE_DIR}/core)
target_link_libraries(hostile-tests PRIVATE quorvex_catalogue GTest::gtest_main)
quorvex_warnings(hostile-tests)
gtest_discover_tests(hostile-tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
