/*
 * Turns an item into the fixed text that stored keys are built from; an unlisted value such as 7
 * gives "7".
 */
#include "data/player/ResourceItem.h"

namespace glyphora {

std::string ResourceItemName(ResourceItem item) {
    switch (item) {
        case ResourceItem::Coin:
            return "Coin";
        case ResourceItem::Letter:
            return "Letter";
        case ResourceItem::Word:
            return "Word";
    }
    return std::to_string(static_cast<int32_t>(item));
}

}  // namespace glyphora
