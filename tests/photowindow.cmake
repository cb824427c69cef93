# The photo window with real mouse and key events, offscreen; its photos are generated per test.
add_executable(photo-window-tests ${CMAKE_CURRENT_SOURCE_DIR}/photowindow/PhotoWindowTest.cpp)
target_link_libraries(photo-window-tests PRIVATE quorvex_photo_window quorvex_test_widgets_main
                                                 Qt6::Test)
quorvex_warnings(photo-window-tests)
gtest_discover_tests(photo-window-tests DISCOVERY_MODE PRE_TEST
                     PROPERTIES LABELS window TIMEOUT 300
                                ENVIRONMENT QT_QPA_PLATFORM=offscreen)
