# Number text against the C library: ParseNumber vs strtold, FormatFixed vs snprintf("%.2f"),
# FormatGeneral vs snprintf("%.15g"), with the three time ratios printed at the end.
add_executable(numbertext-bench ${CMAKE_CURRENT_SOURCE_DIR}/NumberTextBench.cpp)
target_link_libraries(numbertext-bench PRIVATE quorvex_core benchmark::benchmark)
quorvex_warnings(numbertext-bench)
