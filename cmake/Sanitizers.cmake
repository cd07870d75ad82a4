# The test build runs under ASan and UBSan; any report fails the test that caused it.
if(GLYPHORA_SANITIZE)
    set(GLYPHORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${GLYPHORA_SANITIZER_FLAGS} -O1)
    add_link_options(${GLYPHORA_SANITIZER_FLAGS})
endif()
