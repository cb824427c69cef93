# The one-pixel range of the object-size rule (no Qt).
add_executable(pixel-slip-tests ${CMAKE_CURRENT_SOURCE_DIR}/pixelslip/PixelSlipTest.cpp)
target_include_directories(pixel-slip-tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(pixel-slip-tests PRIVATE quorvex_core GTest::gtest_main)
quorvex_warnings(pixel-slip-tests)
gtest_discover_tests(pixel-slip-tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
