# Unit tests of the calculation core (no Qt).
file(GLOB core_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp)
add_executable(core-tests ${core_test_sources})
target_link_libraries(core-tests PRIVATE quorvex_core GTest::gtest_main GTest::gmock)
target_compile_definitions(core-tests PRIVATE QUORVEX_TEST_DATA="${QUORVEX_TEST_DATA}")
quorvex_warnings(core-tests)
gtest_discover_tests(core-tests DISCOVERY_MODE PRE_TEST)
