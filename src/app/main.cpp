#include <cstdio>

// The game's screens arrive with the start-up and board work; until then the executable says what
// already works and where to see it.
int main() {
    std::puts(
        "Glyphora is under construction: the game screens are not wired yet.\n"
        "What works so far, through the developer tool:\n"
        "  glyphora-cli engine-demo            the engine's widgets, fonts and board look in a window\n"
        "  glyphora-cli rows --dimen 5 --min 3 --max 7 --seed 1 --draw\n"
        "                                      a generated board, cut into word places\n"
        "  glyphora-cli dict --lang en stats   the dictionaries of ru, en, de, id and pt-BR\n"
        "  glyphora-cli config dump            every remote-configuration key with its value\n"
        "  glyphora-cli random 0 3 / hash abc  the generator's draws and the seed hash");
    return 0;
}
