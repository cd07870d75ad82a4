#include "engine/ui/Raycast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestSupport.h"

namespace glyphora {
namespace {

using test::Down;
using test::Move;
using test::Up;

std::vector<std::string> HitNames(const World& world, Vec2 point) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : RaycastAll(world, point)) {
        names.push_back(hit.node->Name());
    }
    return names;
}

// Reads the pointer every frame, as the board does, and notes what lies under it while it is held.
class PointerProbe : public Behaviour {
public:
    explicit PointerProbe(const PointerDispatcher& dispatcher) : dispatcher(dispatcher) {}

    std::vector<std::vector<std::string>> seen;

protected:
    void Update() override {
        const PrimaryPointer& pointer = dispatcher.Pointer();
        if (pointer.held && !pointer.pressedThisFrame) {
            seen.push_back(HitNames(GetWorld(), pointer.position));
        }
    }

private:
    const PointerDispatcher& dispatcher;
};

// A 5 × 5 board laid out by a grid: 90-unit cells 10 apart from (25, 105) on the canvas, each with a
// letter label that is no ray-cast target.
class BoardRaycast : public ::testing::Test {
protected:
    BoardRaycast() {
        board = &rig.AddImage("Board", {20, 100, 500, 500}).GetNode();
        Node& grid = rig.world.CreateNode("Grid", board);
        grid.Transform().Stretch();
        GridLayout& layout = grid.AddBehaviour<GridLayout>();
        layout.cellSize = {90, 90};
        layout.spacing = {10, 10};
        layout.columnCount = 5;
        layout.padding = {5, 5, 5, 5};
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                Node& cell =
                    rig.world.CreateNode("Cell " + std::to_string(row) + "," + std::to_string(column), &grid);
                cell.AddBehaviour<Image>();
                Node& letter = rig.world.CreateNode("Letter", &cell);
                letter.Transform().Stretch();
                letter.AddBehaviour<Label>().text = "Ж";
            }
        }
    }

    static Vec2 CellCentre(int row, int column) { return {70.0f + column * 100.0f, 150.0f + row * 100.0f}; }

    test::UiRig rig;
    Node* board = nullptr;
};

TEST_F(BoardRaycast, ADragAcrossTheBoardMeetsEachCellFrontMostFirst) {
    // Over the cells of row 2: an inactive cover on column 1, a glow that is no ray-cast target on column
    // 2, a bubble drawn after the board on column 3, and on column 4 a badge that comes before the board
    // in the tree but is lifted to a higher drawing layer.
    Node& badge = rig.AddNode("Badge", {440, 330, 60, 40});
    badge.AddBehaviour<Image>();
    badge.SetSiblingIndex(0);
    badge.SetDrawLayer(1);
    rig.AddImage("Hidden", {110, 320, 80, 60}).GetNode().SetActive(false);
    rig.AddImage("Glow", {210, 320, 80, 60}).raycastTarget = false;
    rig.AddImage("Bubble", {340, 330, 60, 40});
    PointerProbe& probe = board->AddBehaviour<PointerProbe>(rig.dispatcher);

    rig.Frame();  // lays the board out
    rig.Frame({Down(CellCentre(2, 0))});
    for (int column = 0; column < 5; ++column) {
        rig.Frame({Move(CellCentre(2, column))});
    }
    rig.Frame({Move({120, 350})});  // the gap between columns 0 and 1: only the board
    rig.Frame({Up({120, 350})});
    rig.Frame({Move(CellCentre(2, 2))});  // released: nothing is noted

    const std::vector<std::vector<std::string>> expected{
        {"Cell 2,0", "Board"},           {"Cell 2,1", "Board"},          {"Cell 2,2", "Board"},
        {"Bubble", "Cell 2,3", "Board"}, {"Badge", "Cell 2,4", "Board"}, {"Board"},
    };
    EXPECT_EQ(probe.seen, expected);
}

TEST_F(BoardRaycast, HitsFollowTheCellsAsTheyAreScaledTiltedAndMasked) {
    rig.Frame();
    Node& grid = board->Child(0);
    Node& shrunk = grid.Child(0);  // cell 0,0 around (70, 150)
    shrunk.Transform().scale = {0.5f, 0.5f};
    Node& tilted = grid.Child(1);  // cell 0,1 around (170, 150)
    tilted.Transform().rotationX = 60.0f;
    board->AddBehaviour<RectMask>();
    board->Transform().anchoredPosition = {270, 225};  // the board now ends at y = 350, inside row 2
    board->Transform().sizeDelta = {500, 250};

    struct Case {
        const char* what;
        Vec2 point;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the middle of a halved cell", {70, 150}, {"Cell 0,0", "Board"}},
        {"what a halved cell gave up", {30, 110}, {"Board"}},
        {"the middle of a tilted cell", {170, 150}, {"Cell 0,1", "Board"}},
        {"above a cell tilted to half its height", {170, 110}, {"Board"}},
        {"a row cut in half by the mask, inside", {70, 340}, {"Cell 2,0", "Board"}},
        {"the same row beyond the mask", {70, 380}, {}},
        {"outside the board", {5, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HitNames(rig.world, c.point), c.expected);
    }
}

}  // namespace
}  // namespace glyphora
