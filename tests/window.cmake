# Pieces of the window that scenarios cannot reach: the error box's period, the decoding of
# catalogue bytes, the choice of separators and their re-reading on a locale change; and what
# the window looks like: carets, contrast, identity.
add_executable(window-tests
    window/CaptionFitTest.cpp
    window/ContrastTest.cpp
    window/FieldExitsTest.cpp
    window/FocusLookTest.cpp
    window/LinkFailureTest.cpp
    window/ListPopupTest.cpp
    window/WindowIdentityTest.cpp
    window/WindowPartsTest.cpp)
target_link_libraries(window-tests PRIVATE quorvex_window Qt6::Test GTest::gtest)
target_compile_definitions(window-tests PRIVATE
    QUORVEX_WINDOW_TEST_CATALOGUE="${CMAKE_CURRENT_SOURCE_DIR}/scenarios/cameras.txt")
quorvex_warnings(window-tests)
gtest_discover_tests(window-tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS window)
