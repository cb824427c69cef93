# Loading the camera catalogue: time per row at three sizes, against a plain line-by-line read.
add_executable(catalogue-bench ${CMAKE_CURRENT_SOURCE_DIR}/CatalogueBench.cpp)
target_link_libraries(catalogue-bench PRIVATE quorvex_catalogue)
quorvex_warnings(catalogue-bench)
