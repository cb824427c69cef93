# Window scenarios: the real main window on Qt's offscreen platform, driven by key and mouse
# events from the files in scenarios/ (the format is described at the top of scenario/Scenario.cpp).
file(GLOB scenario_runner_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenario/*.cpp)
add_executable(scenario-runner ${scenario_runner_sources})
target_link_libraries(scenario-runner PRIVATE quorvex_window Qt6::Test)
quorvex_warnings(scenario-runner)

file(GLOB scenario_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.scn)
add_test(NAME window-scenarios COMMAND scenario-runner ${scenario_files})
set_tests_properties(window-scenarios PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")

# The separators read from the system locale, under a locale with a decimal comma.
file(GLOB scenario_files_de CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/de_DE/*.scn)
add_test(NAME window-scenarios-de_DE COMMAND scenario-runner ${scenario_files_de})
set_tests_properties(window-scenarios-de_DE PROPERTIES ENVIRONMENT "LC_ALL=de_DE.UTF-8")
