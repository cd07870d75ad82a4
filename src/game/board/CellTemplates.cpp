#include "game/board/CellTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"
#include "engine/node/TemplateRegistry.h"
#include "engine/node/World.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/CellAnimations.h"
#include "game/board/GameCell.h"
#include "game/board/GameCell4Parts.h"
#include "game/board/GameCellSimplified.h"
#include "game/board/ObjectTransformator.h"

namespace glyphora {
namespace {

// Half the gap between cells, as a fraction of the cell's side.
constexpr float INSET = CellSpriteArt::GAP_HALF / 2;

Node& Child(Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    Node& child = parent.GetWorld().CreateNode(name, &parent);
    RectTransform& transform = child.Transform();
    transform.Stretch();
    transform.anchorMin = anchorMin;
    transform.anchorMax = anchorMax;
    return child;
}

Node& Stretched(Node& parent, const char* name) {
    return Child(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f});
}

Node& Inset(Node& parent, const char* name, float inset) {
    return Child(parent, name, {inset, inset}, {1.0f - inset, 1.0f - inset});
}

void AddLetter(Node& cell, GameCellBase& behaviour, const StyleSheet& style) {
    auto& label = Stretched(cell, "Letter").AddBehaviour<Label>();
    label.font = {style.type.cellLetterWeight, style.type.cellLetterScale * CellTemplates::CELL_SIZE};
    label.color = style.palette.cellText;
    behaviour.text = label;
}

// The hint marker: a pill under the letter in the word colour, shown while the cell is hinted.
Ref<Image> AddHintMark(Node& cell, GameCellBase& behaviour) {
    Node& marker = Stretched(cell, "HintMarker");
    behaviour.hintObject = marker;
    // Below the letter's descenders (a quarter of the letter's size under the middle line).
    Node& markNode = Child(marker, "HintImage", {0.28f, 0.84f}, {0.72f, 0.91f});
    auto& mark = markNode.AddBehaviour<Image>();
    mark.raycastTarget = false;
    mark.cornerRadius = CellTemplates::CELL_SIZE;
    markNode.SetActive(false);
    return mark;
}

template <typename Cell>
Cell& StartCell(Node& cell, std::shared_ptr<const AnimatorController> controller) {
    cell.Transform().sizeDelta = {CellTemplates::CELL_SIZE, CellTemplates::CELL_SIZE};
    cell.AddBehaviour<Animator>(std::move(controller));
    cell.AddBehaviour<ObjectTransformator>();
    // The whole cell catches the ray, also where its parts meet (the four quarters' shared corner at the
    // middle, which rounding can leave outside all four).
    cell.AddBehaviour<HitArea>();
    return cell.AddBehaviour<Cell>();
}

void BuildGameCell(Node& cell, const StyleSheet& style) {
    auto& behaviour = StartCell<GameCell>(cell, CellAnimations::Animated());
    const float radius = style.radii.cell;
    auto& background = Inset(cell, "Background", INSET).AddBehaviour<Image>();
    background.cornerRadius = radius;
    background.edgeDepth = style.spacing.edgeDepth * CellTemplates::CELL_SIZE;
    background.edgeColor = style.palette.cellEdge;
    behaviour.bgImage = background;
    auto& face = Inset(cell, "Foreground", INSET).AddBehaviour<Image>();
    face.cornerRadius = radius;
    face.raycastTarget = false;
    behaviour.foregroundObject = face;
    // Connectors bridge the gap to the right and bottom neighbours.
    Node& right = Child(cell, "RightConnection", {1.0f - 2 * INSET, 0.3f}, {1.0f + 2 * INSET, 0.7f});
    behaviour.rightConnection = right.AddBehaviour<Image>();
    right.SetActive(false);
    Node& bottom = Child(cell, "BottomConnection", {0.3f, 1.0f - 2 * INSET}, {0.7f, 1.0f + 2 * INSET});
    behaviour.bottomConnection = bottom.AddBehaviour<Image>();
    bottom.SetActive(false);
    // This variant shows a hint by its colours alone; the marker is only the object a found cell hides.
    behaviour.hintObject = Stretched(cell, "HintMarker");
    AddLetter(cell, behaviour, style);
}

void BuildGameCell4Parts(Node& cell, const CellSprites& sprites, const StyleSheet& style) {
    auto& behaviour = StartCell<GameCell4Parts>(cell, CellAnimations::Plain());
    behaviour.namedSprites = sprites.namedQuarters;
    // The face colour is kept for the quarters to share; the quarters draw it.
    auto& face = Stretched(cell, "Foreground").AddBehaviour<Image>();
    face.SetEnabled(false);
    behaviour.foregroundObject = face;
    behaviour.topLeft = Child(cell, "TopLeft", {0.0f, 0.0f}, {0.5f, 0.5f}).AddBehaviour<Image>();
    behaviour.topRight = Child(cell, "TopRight", {0.5f, 0.0f}, {1.0f, 0.5f}).AddBehaviour<Image>();
    behaviour.botLeft = Child(cell, "BottomLeft", {0.0f, 0.5f}, {0.5f, 1.0f}).AddBehaviour<Image>();
    behaviour.botRight = Child(cell, "BottomRight", {0.5f, 0.5f}, {1.0f, 1.0f}).AddBehaviour<Image>();
    behaviour.hintImage = AddHintMark(cell, behaviour);
    AddLetter(cell, behaviour, style);
}

void BuildGameCellSimplified(Node& cell, const CellSprites& sprites, const StyleSheet& style) {
    auto& behaviour = StartCell<GameCellSimplified>(cell, CellAnimations::Plain());
    behaviour.sprites = sprites.simplified;
    behaviour.foregroundObject = Stretched(cell, "Foreground").AddBehaviour<Image>();
    behaviour.hintImage = AddHintMark(cell, behaviour);
    AddLetter(cell, behaviour, style);
}

}  // namespace

void CellTemplates::Register(TemplateRegistry& templates, const CellSprites& sprites,
                             const StyleSheet& style) {
    templates.Register(GAME_CELL, [style](Node& cell) { BuildGameCell(cell, style); });
    templates.Register(GAME_CELL_4_PARTS,
                       [sprites, style](Node& cell) { BuildGameCell4Parts(cell, sprites, style); });
    templates.Register(GAME_CELL_SIMPLIFIED,
                       [sprites, style](Node& cell) { BuildGameCellSimplified(cell, sprites, style); });
}

}  // namespace glyphora
