/*
 * Builds the node tree of a promo banner card in code and wires it to a FirebaseAdBanner. The
 * space node holds two alternatives, PlaceHolder and Content, which the banner switches between;
 * the picture, texts, button, badge and close control all hang under Content and so appear and
 * vanish together. The texts start empty, and the banner fills them once its load succeeds. The
 * space is kept inactive while it is put together and is switched on as the last step.
 */
#include "services/ads/PromoBannerSpace.h"

#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/ads/FirebaseAdBanner.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float PICTURE_SIDE = 118.0f;
constexpr float PAD = 16.0f;
// 16 + 118 + 16 = 150: the text column starts one PAD to the right of the picture box.
constexpr float TEXT_LEFT = PAD + PICTURE_SIDE + PAD;

/// A node from TEXT_LEFT to `rightMargin` before the card's right edge, `top` below the top (or above
/// the bottom when `top` is negative), `height` tall: the text column follows the card's width.
Node& TextColumn(Node& content, std::string name, float top, float height, float rightMargin) {
    Node& node = content.GetWorld().CreateNode(std::move(name), &content);
    RectTransform& transform = node.Transform();
    // A top of -16 selects the bottom edge for anchors and pivot alike, so the node's lower side
    // ends 16 above the card's bottom.
    const float edge = top < 0.0f ? 1.0f : 0.0f;
    transform.anchorMin = {0.0f, edge};
    transform.anchorMax = {1.0f, edge};
    transform.pivot = {0.0f, edge};
    transform.anchoredPosition = {TEXT_LEFT, top};
    // The anchors span the card's width, so the size is what is taken off it: the title with a
    // right margin of 112 loses 262, which leaves 338 on a card 600 wide.
    transform.sizeDelta = {-(TEXT_LEFT + rightMargin), height};
    return node;
}

}  // namespace

FirebaseAdBanner& PromoBannerSpace::Build(Node& parent, std::string placement, const StyleSheet& style) {
    World& world = parent.GetWorld();
    Node& space = world.CreateNode("PromoBanner", &parent);
    // As wide as the row it is put in, HEIGHT tall.
    RectTransform& frame = space.Transform();
    frame.anchorMin = {0.0f, 0.5f};
    frame.anchorMax = {1.0f, 0.5f};
    frame.sizeDelta = {0.0f, HEIGHT};
    // Hooks wait until the fields are set.
    space.SetActive(false);
    FirebaseAdBanner& banner = space.AddBehaviour<FirebaseAdBanner>();
    banner.Placement = std::move(placement);

    banner.PlaceHolder = FillingNode(space, "PlaceHolder");

    Node& content = FillingNode(space, "Content");
    banner.Content = content;
    Node& shadow = FillingNode(content, "Shadow");
    shadow.Transform().anchoredPosition = {0.0f, 4.0f};
    AddFill(shadow, style.palette.shadow, style.radii.panel).raycastTarget = false;
    Image& background = AddFill(FillingNode(content, "Background"), style.palette.surface, style.radii.panel);
    banner.BgImage = background;

    // FitPicture measures the parent of the picture's node, so this box sets the limit of 118 ×
    // 118 and the picture must stay its direct child.
    Node& pictureBox =
        PinnedNode(content, "PictureBox", {0.0f, 0.5f}, {PAD, 0.0f}, {PICTURE_SIDE, PICTURE_SIDE});
    AddFill(pictureBox, Color{0, 0, 0, 18}, style.radii.cell);
    Image& picture = FillingNode(pictureBox, "Picture").AddBehaviour<Image>();
    picture.raycastTarget = false;
    banner.Image = picture;

    // The title leaves room for the badge and the close control.
    Label& title = AddText(TextColumn(content, "Title", PAD, 26.0f, PAD + 96.0f), "", style.type.heading,
                           style.palette.text);
    title.options.horizontal = HorizontalAlign::Left;
    title.autoSize = true;
    banner.TitleText = title;
    Label& text = AddText(TextColumn(content, "Text", PAD + 30.0f, 44.0f, PAD), "", style.type.caption,
                          style.palette.textMuted, true);
    // The title covers 16 to 42 from the top and this text 46 to 90; with the 44 tall button and
    // its PAD below, the column needs a card at least 150 tall.
    text.options.horizontal = HorizontalAlign::Left;
    text.autoSize = true;
    banner.DescriptionText = text;

    Node& buttonNode = TextColumn(content, "Button", -PAD, 44.0f, PAD);
    // This colour holds until OnLoadSuccess writes the configured one through BtnImage.
    Image& face = AddFill(buttonNode, FirebaseAdBanner::DEFAULT_BUTTON_COLOR, 22.0f);
    face.edgeColor = Color{0, 0, 0, 40};
    face.edgeDepth = 4.0f;
    banner.BtnImage = face;
    Label& caption =
        AddText(FillingNode(buttonNode, "Caption"), "", style.type.button, style.palette.textOnColor);
    caption.autoSize = true;
    banner.ButtonText = caption;
    Button& button = buttonNode.AddBehaviour<Button>();

    Node& badge = PinnedNode(content, "PromoBadge", {1.0f, 0.0f}, {-44.0f, 12.0f}, {58.0f, 22.0f});
    AddFill(badge, style.palette.coin, style.radii.small);
    AddText(FillingNode(badge, "Text"), "Promo", {FontWeight::ExtraBold, 13.0f}, style.palette.text);
    Node& closeNode = PinnedNode(content, "Close", {1.0f, 0.0f}, {-10.0f, 10.0f}, {28.0f, 28.0f});
    AddFill(closeNode, style.palette.surfaceSunken, 14.0f);
    AddText(FillingNode(closeNode, "Cross"), "X", {FontWeight::ExtraBold, 14.0f}, style.palette.textMuted);
    Button& close = closeNode.AddBehaviour<Button>();

    banner.BindButtons(button, &close);
    // Activation lets the banner's OnEnable run, which hides the content and starts the load. It
    // needs the placement, the references and the button bindings made above.
    space.SetActive(true);
    return banner;
}

}  // namespace glyphora
