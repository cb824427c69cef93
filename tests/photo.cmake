# Tests of reading photos and of finding their cameras in the catalogue: the decoding of single
# values, fixture photos against an independent reader (ExifTool), hostile files, and Exif
# names against the shipped catalogue.
find_program(EXIFTOOL exiftool REQUIRED)

add_executable(photo-tests
    ${CMAKE_CURRENT_SOURCE_DIR}/photo/CameraMatchTest.cpp)
target_link_libraries(photo-tests PRIVATE quorvex_photo quorvex_catalogue GTest::gtest_main)
target_compile_definitions(photo-tests PRIVATE
    QUORVEX_SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt"
    QUORVEX_PHOTO_DATA="${QUORVEX_TEST_DATA}/photos"
    QUORVEX_EXIFTOOL="${EXIFTOOL}")
quorvex_warnings(photo-tests)
gtest_discover_tests(photo-tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS unit)
