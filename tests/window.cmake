# Pieces of the window that scenarios cannot reach: the error box's period, the decoding of
# catalogue bytes, the choice of separators and their re-reading on a locale change.
file(GLOB window_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/window/*.cpp)
add_executable(window-tests ${window_test_sources})
target_link_libraries(window-tests PRIVATE quorvex_window GTest::gtest)
quorvex_warnings(window-tests)
gtest_discover_tests(window-tests DISCOVERY_MODE PRE_TEST)
