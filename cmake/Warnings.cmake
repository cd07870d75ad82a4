# Warnings are errors everywhere in our own code.
add_library(glyphora_warnings INTERFACE)
target_compile_options(glyphora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow=compatible-local -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough -Werror
    # GCC 12 reports impossible overlaps inside std::string at -O3 (its bug 105329): noise, not faults.
    -Wno-restrict)
