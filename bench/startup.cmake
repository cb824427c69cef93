# Start-up time to the mapped window and peak memory of Quorvex against a minimal Qt Widgets
# program (bench/minimal-qt), on a private Xvfb.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

add_executable(minimal-qt ${CMAKE_CURRENT_SOURCE_DIR}/minimal-qt/main.cpp)
target_link_libraries(minimal-qt PRIVATE Qt6::Widgets)
quorvex_warnings(minimal-qt)

add_executable(startup-bench
    ${CMAKE_CURRENT_SOURCE_DIR}/startup/StartupBench.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/startup/MapWatcher.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/startup/XServer.cpp)
target_include_directories(startup-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common)
target_link_libraries(startup-bench PRIVATE PkgConfig::XCB)
if(TARGET quorvex)
    set(startup_program $<TARGET_FILE:quorvex>)
    add_dependencies(startup-bench quorvex)
else()
    set(startup_program ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_BINDIR}/quorvex)
endif()
add_dependencies(startup-bench minimal-qt)
target_compile_definitions(startup-bench PRIVATE
    QUORVEX_PROGRAM="${startup_program}"
    MINIMAL_QT_PROGRAM="$<TARGET_FILE:minimal-qt>"
    SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt")
quorvex_warnings(startup-bench)
