# The real window on Qt's offscreen platform with hostile catalogues and field texts, generated
# at run time. Each test has a time limit, so a hang fails it.
if(TARGET quorvex_window)
    add_executable(hostile-window-tests
                   ${CMAKE_CURRENT_SOURCE_DIR}/hostile_window/HostileWindowTest.cpp)
    target_link_libraries(hostile-window-tests PRIVATE quorvex_window quorvex_test_support
                                                       quorvex_test_widgets_main Qt6::Test)
    # Photos are read by the program's own module, loaded from the build tree.
    add_dependencies(hostile-window-tests quorvex_photo_reader)
    quorvex_warnings(hostile-window-tests)
    gtest_discover_tests(hostile-window-tests DISCOVERY_MODE PRE_TEST
                         PROPERTIES TIMEOUT 300 LABELS hostile
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endif()
