# Window scenarios: the real main window on Qt's offscreen platform, driven by key and mouse
# events from the files in scenarios/ (the format is described at the top of scenario/Scenario.cpp).
add_executable(scenario-runner
    scenario/RecordingDesktop.cpp
    scenario/Scenario.cpp
    scenario/ScenarioLine.cpp
    scenario/main.cpp)
target_link_libraries(scenario-runner PRIVATE quorvex_window quorvex_photo quorvex_test_support
                                              quorvex_test_typing)
quorvex_warnings(scenario-runner)

file(GLOB scenario_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.scn)
add_test(NAME window-scenarios COMMAND scenario-runner ${scenario_files})
set_tests_properties(window-scenarios PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")

# Scenarios leave nothing behind in the process: the same files run again after others, in one
# run, pass again (list picks included).
set(scenarios ${CMAKE_CURRENT_SOURCE_DIR}/scenarios)
add_test(NAME window-scenarios-repeated
         COMMAND scenario-runner ${scenarios}/several-picks.scn ${scenarios}/camera-change.scn
                 ${scenarios}/focus-selects-text.scn ${scenarios}/several-picks.scn
                 ${scenarios}/camera-change.scn)
set_tests_properties(window-scenarios-repeated PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8"
                     LABELS window)

# The separators read from the system locale, under a locale with a decimal comma.
file(GLOB scenario_files_de CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/de_DE/*.scn)
add_test(NAME window-scenarios-de_DE COMMAND scenario-runner ${scenario_files_de})
set_tests_properties(window-scenarios-de_DE PROPERTIES ENVIRONMENT "LC_ALL=de_DE.UTF-8")

# The runner itself: each of these scenarios must fail, on the line and with the texts shown.
file(GLOB scenario_files_failing CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/scenarios-must-fail/*.scn)
add_test(NAME window-scenario-runner-failures COMMAND scenario-runner ${scenario_files_failing})
set_tests_properties(window-scenario-runner-failures PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8"
    PASS_REGULAR_EXPRESSION
    "refused-focus\\.scn:7: expected focus in E_Objektgr_Pix, got focus in E_Brennweite_real\n.*unchecked-address\\.scn:4: expected no unchecked address, got \"https://quorvex\\.org/\"\n.*unchecked-box\\.scn:4: expected no unchecked box, got message \"cameras\\.txt not found!\"\n.*unknown-command\\.scn:3: expected a known command with its arguments, not \"press\", got a malformed line\n.*wrong-box-kind\\.scn:4: expected error \"cameras\\.txt not found!\", got message \"cameras\\.txt not found!\"\n.*wrong-text\\.scn:5: expected \"22\\.70\", got \"22\\.7\"\n0 passed, 6 failed\n$")
set_tests_properties(window-scenarios window-scenarios-de_DE window-scenario-runner-failures
                     PROPERTIES LABELS window)
