#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Font.h"

#include <array>

namespace glyphora {

/// The game's colours: warm cream paper, white tiles, a coral primary and a teal accent, espresso text.
struct Palette {
    Color background = Color::FromRgb(0xFFF4E8);      ///< the screen behind everything (top of its gradient)
    Color backgroundDeep = Color::FromRgb(0xFCE3CC);  ///< the bottom of the background gradient
    Color surface = Color::FromRgb(0xFFFFFF);         ///< cards, tiles, dialogs
    Color surfaceSunken = Color::FromRgb(0xF5E2CE);   ///< wells that hold other things (the board)
    Color shadow = Color{120, 72, 40, 34};            ///< soft drop shadows under surfaces
    Color primary = Color::FromRgb(0xFF7A45);         ///< main buttons and highlights
    Color primaryDeep = Color::FromRgb(0xE25E2C);     ///< the primary's pressed face and 3D edge
    Color accent = Color::FromRgb(0x25B3A3);          ///< secondary actions, hint marks
    Color accentDeep = Color::FromRgb(0x17907F);
    Color text = Color::FromRgb(0x3D2C29);         ///< body and titles
    Color textMuted = Color::FromRgb(0x9A8478);    ///< captions and secondary lines
    Color textOnColor = Color::FromRgb(0xFFFFFF);  ///< text on primary, accent and word colours
    Color success = Color::FromRgb(0x3FB67C);
    Color warning = Color::FromRgb(0xF5A524);
    Color coin = Color::FromRgb(0xFFC23D);
    Color coinDeep = Color::FromRgb(0xE79A12);
    Color cellFace = Color::FromRgb(0xFFFFFF);  ///< a board cell at rest
    Color cellEdge = Color::FromRgb(0xEAD2BB);  ///< the 3D edge under a resting cell
    Color cellText = Color::FromRgb(0x3D2C29);  ///< a resting cell's letter
    /// The colours found words take, in the order they are handed out.
    std::array<Color, 7> wordColors{Color::FromRgb(0xFF7A59), Color::FromRgb(0x25B3A3),
                                    Color::FromRgb(0x8B6CF0), Color::FromRgb(0xF5A524),
                                    Color::FromRgb(0x3FA3E8), Color::FromRgb(0xEF5D8F),
                                    Color::FromRgb(0x62B85A)};
};

/// Corner radii in layout units.
struct Radii {
    float small = 10.0f;   ///< badges, chips
    float cell = 14.0f;    ///< board cells of a 5 × 5 board; smaller boards scale it with the cell
    float button = 28.0f;  ///< pill buttons of the standard height
    float tile = 22.0f;    ///< pack tiles, cards
    float panel = 26.0f;   ///< the board well, dialogs
};

/// Type sizes in layout units, all in the bundled typeface.
struct TypeScale {
    Font title{FontWeight::ExtraBold, 38.0f};
    Font heading{FontWeight::Bold, 24.0f};
    Font body{FontWeight::Medium, 18.0f};
    Font caption{FontWeight::Medium, 15.0f};
    Font button{FontWeight::ExtraBold, 21.0f};
    FontWeight cellLetterWeight = FontWeight::ExtraBold;
    /// A cell's letter size as a fraction of the cell's side, so every board size reads the same.
    float cellLetterScale = 0.5f;
};

/// Spacing steps in layout units.
struct Spacing {
    float xs = 4.0f;
    float s = 8.0f;
    float m = 16.0f;
    float l = 24.0f;
    float xl = 32.0f;
    float cellGap = 0.1f;     ///< the gap between board cells as a fraction of a cell's side
    float edgeDepth = 0.06f;  ///< the 3D edge under cells and buttons as a fraction of their height
    float buttonHeight = 56.0f;
};

/// The whole look in one value; `StyleSheet{}` is the game's style.
struct StyleSheet {
    Palette palette;
    Radii radii;
    TypeScale type;
    Spacing spacing;
};

}  // namespace glyphora
