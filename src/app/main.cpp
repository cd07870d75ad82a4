#include <cstdio>

// The game's screens arrive with the engine; until then the executable says what already works.
int main() {
    std::puts(
        "Glyphora is under construction.\n"
        "Ready so far: the level generator core. Try:\n"
        "  glyphora-cli random 0 3\n"
        "  glyphora-cli hash abc\n"
        "  glyphora-cli rows --dimen 5 --min 3 --max 7 --seed 1 --draw");
    return 0;
}
