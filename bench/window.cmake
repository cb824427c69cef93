# Response of the real window (offscreen): the five exit rules and a camera change, each with
# the redraw it causes.
if(TARGET quorvex_window)
    add_executable(window-bench ${CMAKE_CURRENT_SOURCE_DIR}/window/WindowBench.cpp)
    target_include_directories(window-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common)
    target_link_libraries(window-bench PRIVATE quorvex_window Qt6::Test benchmark::benchmark)
    target_compile_definitions(window-bench PRIVATE
        SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt")
    quorvex_warnings(window-bench)
endif()

# Opening a photo in the real window: reading it and filling the fields.
if(TARGET quorvex_window)
    add_executable(photo-open-bench ${CMAKE_CURRENT_SOURCE_DIR}/window/PhotoOpenBench.cpp)
    target_include_directories(photo-open-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common)
    target_link_libraries(photo-open-bench PRIVATE quorvex_window Qt6::Test benchmark::benchmark)
    target_compile_definitions(photo-open-bench PRIVATE
        SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt")
    add_dependencies(photo-open-bench quorvex_photo_reader)
    quorvex_warnings(photo-open-bench)
endif()
