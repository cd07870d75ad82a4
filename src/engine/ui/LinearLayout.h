#pragma once

#include "engine/ui/LayoutGroup.h"

namespace glyphora {

/// Children in one line, top to bottom (VerticalLayout) or left to right (HorizontalLayout), `spacing`
/// apart. The line sits in the padded rectangle as childAlignment says along the main axis; each child
/// is aligned on its own across it.
///
/// Children keep their sizes unless the group controls them: across the line a controlled child fills
/// the padded room; along the line the controlled children share the padded room equally.
/// `fitToChildren` makes the group's own node as long as its children need along the line (a scroll
/// view's content); it sizes the group from the children's own lengths, so it does not combine with
/// controlling them along the line.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool fitToChildren = false;

    void FitToChildren() override;
    void PlaceChildren() override;

protected:
    explicit LinearLayout(bool vertical) : vertical(vertical) {}

private:
    bool vertical;
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

}  // namespace glyphora
