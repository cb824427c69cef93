# Instrumented builds. QUORVEX_SANITIZE builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer; QUORVEX_FUZZ (clang only) builds the libraries ready to be linked
# into libFuzzer targets. Any finding stops the program with a non-zero exit status.
set(quorvex_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)

if(QUORVEX_SANITIZE AND QUORVEX_FUZZ)
    message(FATAL_ERROR "QUORVEX_FUZZ already builds with the sanitizers; pick one of the two")
endif()

if(QUORVEX_SANITIZE)
    add_compile_options(${quorvex_sanitizer_flags})
    add_link_options(-fsanitize=address,undefined)
endif()

if(QUORVEX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUORVEX_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link ${quorvex_sanitizer_flags})
    add_link_options(-fsanitize=address,undefined)
endif()
