# Every dependency is a Debian package installed by scripts/install-deps.sh; nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# The neural-network runtime reads ONNX files through the schema of Debian's libonnx-dev.
find_package(Protobuf REQUIRED)
find_package(ONNX REQUIRED)
find_package(CURL REQUIRED)
# Window, input, drawing, PNG, text and audio of the SDL backend.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)

if(GLYPHORA_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(GLYPHORA_BENCHMARKS)
    find_package(benchmark REQUIRED)
    # Debian's spelling checker, the yardstick the dictionary benchmarks compare our lookups with.
    pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
endif()
