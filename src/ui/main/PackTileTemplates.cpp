#include "ui/main/PackTileTemplates.h"

#include <algorithm>
#include <string>

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "ui/base/DialogHost.h"
#include "ui/main/MainScreenLook.h"
#include "ui/main/PackTile.h"
#include "ui/main/PulseAnimation.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float PAD = 20.0f;
constexpr float BADGE = 50.0f;
constexpr float TEXT_LEFT = PAD + BADGE + 16.0f;
constexpr float FOOTER_HEIGHT = 64.0f;
// The footer's width in a list of the reference layout's width (540, less its margins).
constexpr float FOOTER_WIDTH = 500.0f - 2 * PAD;
constexpr float CARD_DEPTH = 4.0f;

// A node spanning the parent's width less `left` and `right`, `height` tall, its top `top` below the
// parent's top.
Node& Band(Node& parent, std::string name, float left, float right, float top, float height) {
    Node& node = parent.GetWorld().CreateNode(std::move(name), &parent);
    RectTransform& transform = node.Transform();
    transform.anchorMin = {0, 0};
    transform.anchorMax = {1, 0};
    transform.pivot = {0, 0};
    transform.anchoredPosition = {left, top};
    transform.sizeDelta = {-(left + right), height};
    return node;
}

// A pill wide enough for its caption: about 9.5 units a letter at the pills' type size.
float PillWidth(const std::string& caption) {
    const auto letters = static_cast<float>(std::count_if(caption.begin(), caption.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    return std::clamp(letters * 9.5f + 34.0f, 84.0f, 150.0f);
}

// A state group: the footer strip of the card, plus the badge colour of that state.
Node& StateGroup(Node& body, std::string name, Color badgeColor, Color badgeEdge) {
    Node& group = FillingNode(body, std::move(name));
    Node& badge = PinnedNode(group, "Badge", {0, 0}, {PAD, PAD}, {BADGE, BADGE});
    Image& face = AddFill(badge, badgeColor, BADGE * 0.5f);
    face.edgeColor = badgeEdge;
    face.edgeDepth = 3.0f;
    face.raycastTarget = false;
    return group;
}

Node& Footer(Node& group) {
    Node& footer = group.GetWorld().CreateNode("Footer", &group);
    RectTransform& transform = footer.Transform();
    transform.anchorMin = {0, 1};
    transform.anchorMax = {1, 1};
    transform.pivot = {0.5f, 1};
    transform.anchoredPosition = {0, -CARD_DEPTH - 6};
    transform.sizeDelta = {-2 * PAD, FOOTER_HEIGHT};
    return footer;
}

// A padlock drawn from two rounded shapes: the shackle's outline and the body.
void AddLock(Node& parent, Vec2 offset, Color color) {
    Node& lock = PinnedNode(parent, "Lock", {0, 0.5f}, offset, {22, 26});
    Node& shackle = PinnedNode(lock, "Shackle", {0.5f, 0}, {0, 0}, {14, 16});
    Image& ring = AddFill(shackle, Color{0, 0, 0, 0}, 7);
    ring.outlineThickness = 3.0f;
    ring.outlineColor = color;
    ring.raycastTarget = false;
    Node& body = PinnedNode(lock, "Body", {0.5f, 1}, {0, 0}, {22, 16});
    AddFill(body, color, 4).raycastTarget = false;
}

void BuildTile(Node& instance, Color accent, Color accentDeep, bool timed) {
    const StyleSheet style;
    const Palette& palette = style.palette;
    PackTile& tile = instance.AddBehaviour<PackTile>();
    tile.aspectRatio = PackTileTemplates::TILE_ASPECT_RATIO;

    // The body turns about its bottom edge, like the tile's slot.
    Node& body = FillingNode(instance, "Body");
    body.Transform().pivot = {0.5f, 1};
    tile.container = &body;
    Node& shadow = FillingNode(body, "Shadow");
    shadow.Transform().anchoredPosition = {0, 6};
    AddFill(shadow, palette.shadow, style.radii.tile).raycastTarget = false;
    Node& cardNode = FillingNode(body, "Card");
    Image& card = AddFill(cardNode, palette.surface, style.radii.tile);
    card.edgeColor = palette.cellEdge;
    card.edgeDepth = CARD_DEPTH;
    if (timed) {
        // A time challenge wears its colour round the card.
        card.outlineThickness = 3.0f;
        card.outlineColor = accent;
    }

    // Locked: a grey badge, the padlock and a muted play button that explains why it is closed.
    Node& locked = StateGroup(body, "Locked", Color::FromRgb(0xC9B3A3), Color::FromRgb(0xAD9584));
    Node& lockedFooter = Footer(locked);
    AddLock(lockedFooter, {2, 0}, palette.textMuted);
    Label& lockedText = AddText(PinnedNode(lockedFooter, "Caption", {0, 0.5f}, {34, 0}, {200, 30}),
                                Translate("Labels/Locked"), style.type.body, palette.textMuted);
    lockedText.options.horizontal = HorizontalAlign::Left;
    Button& lockedPlay = SmallPill(lockedFooter, "Play", Translate("Buttons/Play"), false, 1, 0, 140, 48);
    Image* lockedFace = lockedPlay.GetNode().GetBehaviour<Image>();
    lockedFace->color = palette.surfaceSunken;
    lockedFace->edgeColor = palette.cellEdge;
    lockedPlay.GetNode().Find("Caption")->GetBehaviour<Label>()->color = palette.textMuted;
    tile.Bind(lockedPlay, &PackTile::OnPlayClick);

    // Unlocked: the progress bar with its text, and play.
    Node& unlocked = StateGroup(body, "Unlocked", accent, accentDeep);
    Node& unlockedFooter = Footer(unlocked);
    Node& bar = Band(unlockedFooter, "Progress", 0, 140 + 24, 36, 12);
    ProgressBar& progressor = bar.AddBehaviour<ProgressBar>();
    progressor.trackColor = palette.surfaceSunken;
    progressor.fillColor = accent;
    progressor.raycastTarget = false;
    Label& progressText = AddText(Band(unlockedFooter, "ProgressText", 0, 140 + 24, 6, 24), "",
                                  style.type.caption, palette.textMuted);
    progressText.options.horizontal = HorizontalAlign::Left;
    Button& play = SmallPill(unlockedFooter, "Play", Translate("Buttons/Play"), true, 1, 0, 140, 48);
    if (timed) {
        Image* face = play.GetNode().GetBehaviour<Image>();
        face->color = accent;
        face->edgeColor = accentDeep;
    }
    tile.playButton = &play;
    tile.playPulse = &play.GetNode().AddBehaviour<PulseAnimation>();
    tile.Bind(play, &PackTile::OnPlayClick);

    // Completed: a green badge, the word "Completed", and read more, share and reset.
    Node& completed = StateGroup(body, "Completed", palette.success, Color::FromRgb(0x2E9563));
    Node& completedFooter = Footer(completed);
    // The buttons take the room their captions need, right to left; the word "Completed" takes what
    // is left, and gives way to the green badge alone where the language's words are long.
    const std::string captions[] = {Translate("Buttons/Reset"), Translate("Buttons/Share"),
                                    Translate("Buttons/Fact")};
    float right = 0.0f;
    Button* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        const float width = PillWidth(captions[i]);
        buttons[i] = &SmallPill(completedFooter,
                                i == 0   ? "Reset"
                                : i == 1 ? "Share"
                                         : "Fact",
                                captions[i], i == 0, 1, -right, width, 44);
        right += width + 8.0f;
    }
    Button& reset = *buttons[0];
    Button& share = *buttons[1];
    Button& fact = *buttons[2];
    const float room = FOOTER_WIDTH - right - 4.0f;
    Node& doneNode = PinnedNode(completedFooter, "Caption", {0, 0.5f}, {0, 0}, {room, 30});
    Label& done =
        AddText(doneNode, Translate("Labels/Completed"), Font{FontWeight::ExtraBold, 17}, palette.success);
    done.options.horizontal = HorizontalAlign::Left;
    done.autoSize = true;
    done.minFontSize = 12.0f;
    doneNode.SetActive(room >= 90.0f);
    tile.Bind(reset, &PackTile::OnResetClick);
    tile.Bind(share, &PackTile::OnShareClick);
    tile.Bind(fact, &PackTile::OnShowSecretClick);

    tile.m_lockedUIObjectsContainer = &locked;
    tile.m_unlockedUIObjectsContainer = &unlocked;
    tile.m_completedUIObjectsContainer = &completed;

    // The texts, above every group.
    Node& numberNode = PinnedNode(body, "Number", {0, 0}, {PAD, PAD - 2}, {BADGE, BADGE});
    Label& number = AddText(numberNode, "", Font{FontWeight::ExtraBold, 22}, palette.textOnColor);
    number.autoSize = true;
    Label& title = AddText(Band(body, "Title", TEXT_LEFT, PAD, 14, 74), "", Font{FontWeight::ExtraBold, 18},
                           palette.text, true);
    title.options.horizontal = HorizontalAlign::Left;
    title.options.vertical = VerticalAlign::Middle;
    title.autoSize = true;
    title.minFontSize = 13.0f;
    // Two lines of the description show, a longer one ends in an ellipsis; the fact dialog and the
    // completion dialog show it all.
    Label& description =
        AddText(Band(body, "Description", PAD, PAD, 94, 42), "", style.type.caption, palette.textMuted, true);
    description.options.horizontal = HorizontalAlign::Left;
    description.options.vertical = VerticalAlign::Top;
    description.options.maxLines = 2;

    tile.number = &number;
    tile.title = &title;
    tile.description = &description;
    tile.progressText = &progressText;
    tile.progressor = &progressor;
}

}  // namespace

void PackTileTemplates::BuildDefault(Node& instance) {
    const Palette palette;
    BuildTile(instance, palette.primary, palette.primaryDeep, false);
}

void PackTileTemplates::BuildTimed(Node& instance) {
    const Palette palette;
    BuildTile(instance, palette.wordColors[2], Color::FromRgb(0x6C4FD6), true);
}

}  // namespace glyphora
