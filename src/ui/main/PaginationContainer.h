#pragma once

#include <vector>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Node;

/// A row of page dots: the first NumberOfDots() dots are shown, all dim (invisibleAlpha) but the
/// current one (visibleAlpha). More pages than dots show every dot and mark the last one for the pages
/// past it. Main thread only.
class PaginationContainer final : public Behaviour {
public:
    /// The dot objects in order; the template fills them.
    std::vector<Ref<Node>> dots;
    float visibleAlpha = 1.0f;
    float invisibleAlpha = 0.5f;

    int NumberOfDots() const { return numberOfDots; }
    /// Shows the first `count` dots (negative counts as 0), hides the rest, dims them all, then marks
    /// the current dot.
    void SetNumberOfDots(int count);
    int Current() const { return current; }
    /// Marks the dot of `index` (clamped to the dots shown).
    void SetCurrent(int index);
    bool IsFirstShowing() const { return current == 0; }
    bool IsLastShowing() const { return numberOfDots == current + 1; }

private:
    void MarkCurrent();
    Node* Dot(int index) const;

    int current = 0;
    int previous = 0;
    int numberOfDots = 0;
};

}  // namespace glyphora
