# Tests of reading photos and of finding their cameras in the catalogue: the decoding of single
# values, fixture photos against an independent reader (ExifTool), hostile files, and Exif
# names against the shipped catalogue.
find_program(EXIFTOOL exiftool REQUIRED)

add_executable(photo-tests
    ${CMAKE_CURRENT_SOURCE_DIR}/photo/CameraMatchTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/photo/PhotoValuesTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/photo/ReadPhotoTest.cpp)
target_link_libraries(photo-tests PRIVATE quorvex_photo quorvex_catalogue GTest::gtest_main)
target_compile_definitions(photo-tests PRIVATE
    QUORVEX_SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt"
    QUORVEX_PHOTO_DATA="${QUORVEX_TEST_DATA}/photos"
    QUORVEX_EXIFTOOL="${EXIFTOOL}")
quorvex_warnings(photo-tests)
# Matching every catalogue name takes 3,626 matches: half a minute in the unoptimised sanitizer
# build on a busy machine.
gtest_discover_tests(photo-tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 180 LABELS unit)

# Hostile files: special files, unreadable and vanished ones, the heap-corrupting video, every
# cut of a photo. Temporary files are made at run time; the time limit catches a hang.
add_executable(photo-hostile-tests ${CMAKE_CURRENT_SOURCE_DIR}/photo/HostilePhotoTest.cpp)
target_link_libraries(photo-hostile-tests PRIVATE quorvex_photo GTest::gtest_main)
target_compile_definitions(photo-hostile-tests PRIVATE QUORVEX_TEST_DATA="${QUORVEX_TEST_DATA}")
quorvex_warnings(photo-hostile-tests)
gtest_discover_tests(photo-hostile-tests DISCOVERY_MODE PRE_TEST
                     PROPERTIES TIMEOUT 60 LABELS hostile)
