# The real window under valgrind's memcheck on Qt's offscreen platform: one scenario with a
# start, field exits, a camera change with a message box and the close. Any invalid access or
# definite leak fails the test; suppressions (tests/valgrind/qt.supp) cover only Qt and the
# system libraries. Not in the sanitizer build, whose instrumentation valgrind cannot run.
find_program(VALGRIND valgrind)
if(VALGRIND AND TARGET scenario-runner AND NOT QUORVEX_SANITIZE)
    add_test(NAME valgrind-window
             COMMAND ${VALGRIND} --tool=memcheck --error-exitcode=99 --leak-check=full
                     --show-leak-kinds=definite --errors-for-leak-kinds=definite
                     --track-origins=yes --num-callers=40
                     --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/valgrind/qt.supp
                     $<TARGET_FILE:scenario-runner>
                     ${CMAKE_CURRENT_SOURCE_DIR}/valgrind/start-exits-close.scn)
    set_tests_properties(valgrind-window PROPERTIES
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 600
                         LABELS window)
endif()
