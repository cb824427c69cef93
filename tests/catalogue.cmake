# Tests of the camera catalogue: the file, its rows and list items, and the splitting of a row.
file(GLOB catalogue_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/*.cpp)
add_executable(catalogue-tests ${catalogue_test_sources})
# The recording fake fields are shared with the core tests.
target_include_directories(catalogue-tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/core)
target_link_libraries(catalogue-tests PRIVATE quorvex_catalogue GTest::gtest_main)
target_compile_definitions(catalogue-tests PRIVATE QUORVEX_TEST_DATA="${QUORVEX_TEST_DATA}")
quorvex_warnings(catalogue-tests)
# A catalogue that blocks on reading must fail the test, not stall the suite.
gtest_discover_tests(catalogue-tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60)
