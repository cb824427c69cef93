# Tests of the camera catalogue: the file, its rows and list items, and the splitting of a row.
add_executable(catalogue-tests
    catalogue/CameraLoadingTest.cpp
    catalogue/CameraRowTest.cpp
    catalogue/CatalogueFileTest.cpp
    catalogue/KatalogTest.cpp)
target_link_libraries(catalogue-tests PRIVATE quorvex_catalogue quorvex_test_support
                                              GTest::gtest_main)
target_compile_definitions(catalogue-tests PRIVATE QUORVEX_TEST_DATA="${QUORVEX_TEST_DATA}")
quorvex_warnings(catalogue-tests)
# A catalogue that blocks on reading must fail the test, not stall the suite.
gtest_discover_tests(catalogue-tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS unit)
