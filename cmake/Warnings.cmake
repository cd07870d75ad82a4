# Warnings are errors everywhere in our own code, with either compiler.
add_library(glyphora_warnings INTERFACE)
target_compile_options(glyphora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough -Werror
    # GCC only: clang has no "compatible-local" level of -Wshadow.
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=compatible-local>
    # GCC 12 reports impossible overlaps inside std::string at -O3 (its bug 105329): noise, not faults.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
