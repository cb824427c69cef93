# Instrumented builds. QUORVEX_SANITIZE builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any finding stops the program with a non-zero exit status.
set(quorvex_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)

if(QUORVEX_SANITIZE)
    add_compile_options(${quorvex_sanitizer_flags})
    add_link_options(-fsanitize=address,undefined)
endif()
