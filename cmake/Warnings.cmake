# Warnings are errors everywhere in our own code.
add_library(glyphora_warnings INTERFACE)
target_compile_options(glyphora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow=compatible-local -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough -Werror)
