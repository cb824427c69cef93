# The shipped catalogue, the desktop integration files and the Debian package.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME desktop.cameras-converter
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/desktop/test_make_cameras_txt.py
                 ${PROJECT_SOURCE_DIR}/tools/make-cameras-txt.py ${QUORVEX_TEST_DATA}/camera-db)

add_executable(shipped-catalogue-tests ${CMAKE_CURRENT_SOURCE_DIR}/desktop/ShippedCatalogueTest.cpp)
target_include_directories(shipped-catalogue-tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/core)
target_link_libraries(shipped-catalogue-tests PRIVATE quorvex_catalogue GTest::gtest_main)
target_compile_definitions(shipped-catalogue-tests
                           PRIVATE QUORVEX_SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt")
quorvex_warnings(shipped-catalogue-tests)
gtest_discover_tests(shipped-catalogue-tests DISCOVERY_MODE PRE_TEST)
