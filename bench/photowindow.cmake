# The photo window on generated 24 and 45 megapixel JPEGs against Qt's own decode.
if(TARGET quorvex_photo_window)
    add_executable(photo-window-bench ${CMAKE_CURRENT_SOURCE_DIR}/photowindow/PhotoWindowBench.cpp)
    target_link_libraries(photo-window-bench PRIVATE quorvex_photo_window Qt6::Test)
    target_include_directories(photo-window-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common)
    quorvex_warnings(photo-window-bench)
endif()
