# Reading a 24 MP JPEG's metadata and finding its camera: the library's share of opening a photo.
add_executable(photo-bench ${CMAKE_CURRENT_SOURCE_DIR}/PhotoBench.cpp)
target_include_directories(photo-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common)
target_link_libraries(photo-bench PRIVATE quorvex_photo quorvex_catalogue benchmark::benchmark)
target_compile_definitions(photo-bench PRIVATE
    QUORVEX_SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt")
quorvex_warnings(photo-bench)
