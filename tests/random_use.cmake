# Random use of the real window on Qt's offscreen platform: seeded streams of user actions with
# the window's invariants checked after each. Fixed seeds keep the suite repeatable; run
# random-use-test with --seed N to try others.
add_executable(random-use-test ${CMAKE_CURRENT_SOURCE_DIR}/random_use/RandomUseTest.cpp)
target_link_libraries(random-use-test PRIVATE quorvex_window quorvex_test_typing)
quorvex_warnings(random-use-test)

add_test(NAME random-use-point COMMAND random-use-test --seed 20261215 --actions 3000)
add_test(NAME random-use-comma COMMAND random-use-test --seed 4711 --actions 3000 --comma)
set_tests_properties(random-use-point random-use-comma PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 600
                     LABELS hostile)
