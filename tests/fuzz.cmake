# Fuzz targets: ParseNumber, the three formatters, the camera catalogue, the matching of Exif
# camera names against it, and the reading of photo metadata.
#
# Each target NAME has its source tests/fuzz/<Source>.cpp, a committed seed corpus in
# tests/fuzz/corpus/NAME/ and, once a run has found one, saved crash inputs in
# tests/fuzz/regressions/NAME/. The normal and the sanitizer builds link each target with a small
# runner and replay the seeds and the saved inputs (test replay-NAME). The fuzz build
# (QUORVEX_FUZZ, clang) links it with libFuzzer and fuzzes it for QUORVEX_FUZZ_SECONDS, starting
# from the same inputs (test fuzz-NAME); new inputs go to the build folder, never to the sources.
set(QUORVEX_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz test fuzzes, in seconds")
set(fuzz_dir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)

function(quorvex_fuzz_target name source)
    set(inputs ${fuzz_dir}/corpus/${name})
    if(EXISTS ${fuzz_dir}/regressions/${name})
        list(APPEND inputs ${fuzz_dir}/regressions/${name})
    endif()
    if(QUORVEX_FUZZ)
        set(target fuzz-${name})
        add_executable(${target} ${fuzz_dir}/${source})
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
        file(MAKE_DIRECTORY ${work}/corpus)
        add_test(NAME fuzz-${name}
                 COMMAND ${target} -max_total_time=${QUORVEX_FUZZ_SECONDS} -timeout=10
                         -rss_limit_mb=2048 -print_final_stats=1
                         -artifact_prefix=${work}/ ${work}/corpus ${inputs})
        math(EXPR limit "${QUORVEX_FUZZ_SECONDS} + 120")
        set_tests_properties(fuzz-${name} PROPERTIES TIMEOUT ${limit} LABELS fuzz)
    else()
        set(target replay-${name})
        add_executable(${target} ${fuzz_dir}/${source} ${fuzz_dir}/ReplayMain.cpp)
        add_test(NAME replay-${name} COMMAND ${target} ${inputs})
        set_tests_properties(replay-${name} PROPERTIES TIMEOUT 120 LABELS fuzz)
    endif()
    target_include_directories(${target} PRIVATE ${fuzz_dir} ${CMAKE_CURRENT_SOURCE_DIR}/support)
    target_link_libraries(${target} PRIVATE ${ARGN})
    quorvex_warnings(${target})
endfunction()

quorvex_fuzz_target(parse_number ParseNumberFuzz.cpp quorvex_core)
quorvex_fuzz_target(format FormatFuzz.cpp quorvex_core)
quorvex_fuzz_target(catalogue KatalogFuzz.cpp quorvex_catalogue)
quorvex_fuzz_target(camera_match CameraMatchFuzz.cpp quorvex_catalogue)
quorvex_fuzz_target(photo_metadata PhotoMetadataFuzz.cpp quorvex_photo)
# The matcher is fuzzed against the shipped catalogue when an input brings none of its own.
foreach(kind fuzz replay)
    if(TARGET ${kind}-camera_match)
        target_compile_definitions(${kind}-camera_match PRIVATE
            QUORVEX_SHIPPED_CATALOGUE="${PROJECT_SOURCE_DIR}/data/cameras.txt")
    endif()
endforeach()
