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
target_link_libraries(window-tests PRIVATE quorvex_window quorvex_test_widgets_main Qt6::Test)
target_compile_definitions(window-tests PRIVATE
    QUORVEX_WINDOW_TEST_CATALOGUE="${CMAKE_CURRENT_SOURCE_DIR}/scenarios/cameras.txt")
quorvex_warnings(window-tests)
gtest_discover_tests(window-tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS window)

# The calculator window's photo commands: Ctrl+O, Ctrl+M, the context menu, drops on its edits.
add_executable(photo-commands-tests window/PhotoCommandsTest.cpp)
target_link_libraries(photo-commands-tests PRIVATE quorvex_window quorvex_photo
                                                   quorvex_test_widgets_main Qt6::Test)
target_compile_definitions(photo-commands-tests PRIVATE
    QUORVEX_PHOTO_DATA="${QUORVEX_TEST_DATA}/photos"
    QUORVEX_PHOTO_CATALOGUE="${CMAKE_CURRENT_SOURCE_DIR}/scenarios/photo-cameras.txt")
quorvex_warnings(photo-commands-tests)
gtest_discover_tests(photo-commands-tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS window)
