#pragma once

#include <string_view>
#include <vector>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Label;

/// The loading letter circle: the letters of the term "Loading circle" stand clockwise round the
/// circle, one per letter object, evenly spread over 360°. Letter objects beyond the text are hidden;
/// a text longer than the objects shows only as many letters as there are objects. Main thread only.
class WordCircle final : public Behaviour {
public:
    static constexpr std::string_view TERM = "Loading circle";

    /// A letter object: a node turned about the circle's centre, with the label that shows its letter.
    struct Letter {
        Ref<Node> node;
        Ref<Label> text;
    };
    std::vector<Letter> letters;

    /// Lays the letters of `text` out (OnEnable does it with the translated term).
    void Show(std::string_view text);

protected:
    void OnEnable() override;
};

}  // namespace glyphora
