# Pieces of the window that scenarios cannot reach: the error box's period, the decoding of
# catalogue bytes, the choice of separators and their re-reading on a locale change.
add_executable(window-tests
    window/ContrastTest.cpp
    window/FieldExitsTest.cpp
    window/LinkFailureTest.cpp
    window/WindowIdentityTest.cpp
    window/WindowPartsTest.cpp)
target_link_libraries(window-tests PRIVATE quorvex_window Qt6::Test GTest::gtest)
quorvex_warnings(window-tests)
gtest_discover_tests(window-tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS window)
