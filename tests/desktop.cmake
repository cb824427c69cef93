# The shipped catalogue, the desktop integration files and the Debian package.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)

add_test(NAME desktop.cameras-converter
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/desktop/test_make_cameras_txt.py
                 ${PROJECT_SOURCE_DIR}/tools/make-cameras-txt.py ${QUORVEX_TEST_DATA}/camera-db)

add_executable(shipped-catalogue-tests ${CMAKE_CURRENT_SOURCE_DIR}/desktop/ShippedCatalogueTest.cpp)
target_link_libraries(shipped-catalogue-tests PRIVATE quorvex_catalogue quorvex_test_support
                                                      GTest::gtest_main)
target_compile_definitions(shipped-catalogue-tests
                           PRIVATE QUORVEX_SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt")
quorvex_warnings(shipped-catalogue-tests)
gtest_discover_tests(shipped-catalogue-tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS desktop)

add_test(NAME desktop.desktop-file-validate
         COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/org.quorvex.Quorvex.desktop)
add_test(NAME desktop.appstream-validate
         COMMAND ${APPSTREAMCLI} validate --no-net
                 ${PROJECT_BINARY_DIR}/data/org.quorvex.Quorvex.metainfo.xml)

if(TARGET quorvex)
    # The built program in a real X server; the screenshots stay in <build>/screenshots.
    add_test(NAME desktop.xvfb-window
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/xvfb-window.sh $<TARGET_FILE:quorvex>
                     ${PROJECT_SOURCE_DIR}/data/cameras.txt ${PROJECT_BINARY_DIR}/screenshots)
    set_tests_properties(desktop.xvfb-window PROPERTIES TIMEOUT 120)
    if(QUORVEX_SANITIZE)
        # libxkbcommon-x11 hands strndup a keymap name that is not NUL-terminated within its
        # buffer; strict string checks report that inside the X libraries at start-up.
        set_tests_properties(desktop.xvfb-window PROPERTIES ENVIRONMENT_MODIFICATION
                             "ASAN_OPTIONS=string_append::strict_string_checks=0")
    endif()

    # A photo named on the command line, in a real X server with a window manager: the photo
    # window appears and a drag across the object with Enter measures it. Its screenshot is the
    # user guide's.
    add_test(NAME desktop.xvfb-photo
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/xvfb-photo.sh $<TARGET_FILE:quorvex>
                     ${PROJECT_SOURCE_DIR}/data/cameras.txt ${PROJECT_BINARY_DIR}/screenshots)
    set_tests_properties(desktop.xvfb-photo PROPERTIES LABELS desktop TIMEOUT 120)
    if(QUORVEX_SANITIZE)
        set_tests_properties(desktop.xvfb-photo PROPERTIES ENVIRONMENT_MODIFICATION
                             "ASAN_OPTIONS=string_append::strict_string_checks=0")
    endif()

    add_test(NAME desktop.command-line
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/command-line.sh $<TARGET_FILE:quorvex>)
    set_tests_properties(desktop.command-line PROPERTIES LABELS desktop TIMEOUT 120)

    # A package is built from the plain build only; an instrumented program is no release.
    if(NOT QUORVEX_SANITIZE)
        add_test(NAME desktop.package
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/package-test.sh ${PROJECT_BINARY_DIR}
                         ${PROJECT_SOURCE_DIR})
        set_tests_properties(desktop.package PROPERTIES TIMEOUT 300)
        add_test(NAME desktop.lintian
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/lintian-test.sh ${PROJECT_BINARY_DIR})
        set_tests_properties(desktop.lintian PROPERTIES LABELS desktop TIMEOUT 300)
    endif()
endif()
set_tests_properties(desktop.cameras-converter desktop.desktop-file-validate
                     desktop.appstream-validate PROPERTIES LABELS desktop)
if(TARGET quorvex)
    set_tests_properties(desktop.xvfb-window PROPERTIES LABELS desktop)
    if(NOT QUORVEX_SANITIZE)
        set_tests_properties(desktop.package PROPERTIES LABELS desktop)
    endif()
endif()
