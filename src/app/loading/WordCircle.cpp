/*
 * Splits a text into characters, deals them to the letter objects in order and turns each object
 * by its share of the circle. Enabling the node lays out the translated term, and Show may be
 * called again with another text.
 */
#include "app/loading/WordCircle.h"

#include <algorithm>
#include <string>

#include "engine/node/Node.h"
#include "engine/text/Utf.h"
#include "engine/ui/Label.h"
#include "ui/base/DialogHost.h"

namespace glyphora {
namespace {

// The characters of `text`, a surrogate pair kept together as one.
std::vector<std::string> Characters(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A high surrogate takes the unit after it along, and the extra increment below skips that
        // unit; one at the very end stands alone.
        const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size();
        characters.push_back(ToUtf8(std::u16string_view(units).substr(i, pair ? 2 : 1)));
        i += pair ? 1 : 0;
    }
    return characters;
}

}  // namespace

void WordCircle::OnEnable() {
    Show(Translate(TERM));
}

void WordCircle::Show(std::string_view text) {
    const std::vector<std::string> characters = Characters(text);
    const std::size_t count = std::min(characters.size(), letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        Node* node = letters[i].node.Get();
        if (node == nullptr) {
            continue;
        }
        node->SetActive(i < characters.size());
        if (i < count) {
            if (Label* label = letters[i].text.Get()) {
                label->text = characters[i];
            }
        }
        if (count > 0) {
            // Divides by the letters shown, not by the objects: 8 characters on 12 objects give
            // 45° steps, so index 2 gets -90.
            node->Transform().rotationZ = -static_cast<float>(i) * (360.0f / static_cast<float>(count));
        }
    }
}

}  // namespace glyphora
