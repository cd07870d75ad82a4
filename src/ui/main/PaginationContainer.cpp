/*
 * Lights one page dot and dims the rest by writing their alpha. Both setters end in MarkCurrent,
 * which uses the index it lit last time to dim that dot first.
 */
#include "ui/main/PaginationContainer.h"

#include <algorithm>

#include "engine/node/Node.h"

namespace glyphora {

Node* PaginationContainer::Dot(int index) const {
    if (index < 0 || index >= static_cast<int>(dots.size())) {
        return nullptr;
    }
    return dots[static_cast<size_t>(index)].Get();
}

void PaginationContainer::SetNumberOfDots(int count) {
    numberOfDots = std::max(count, 0);
    for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
        if (Node* dot = Dot(i)) {
            dot->SetActive(i < numberOfDots);
            dot->Transform().alpha = invisibleAlpha;
        }
    }
    MarkCurrent();
}

void PaginationContainer::SetCurrent(int index) {
    current = index;
    MarkCurrent();
}

void PaginationContainer::MarkCurrent() {
    if (Node* dot = Dot(previous)) {
        dot->Transform().alpha = invisibleAlpha;
    }
    const int shown = std::min(numberOfDots, static_cast<int>(dots.size()));
    // With 3 dots shown and current at 7, the bounds are 0 and 2, so dot 2 is marked. With none
    // shown, the inner max keeps the upper bound at 0, as std::clamp needs ordered bounds.
    const int marked = std::clamp(current, 0, std::max(shown - 1, 0));
    if (Node* dot = Dot(marked)) {
        dot->Transform().alpha = visibleAlpha;
    }
    previous = marked;
}

}  // namespace glyphora
