# The test build runs under ASan and UBSan; any report fails the test that caused it.
if(GLYPHORA_SANITIZE)
    set(GLYPHORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${GLYPHORA_SANITIZER_FLAGS} -O1)
    add_link_options(${GLYPHORA_SANITIZER_FLAGS})
endif()

# The fuzz build (clang only): every library carries libFuzzer's coverage hooks and the same sanitizers;
# only the targets under fuzz/ link the fuzzer's main.
if(GLYPHORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "GLYPHORA_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(GLYPHORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # clang 14 cannot emit the function check's prologue data for the coverage-instrumented parts of a
    # split coroutine ("Cannot represent a difference across sections"); that one check stays off here.
    add_compile_options(-fsanitize=fuzzer-no-link ${GLYPHORA_SANITIZER_FLAGS} -fno-sanitize=function -O1 -g)
    add_link_options(${GLYPHORA_SANITIZER_FLAGS})
endif()
