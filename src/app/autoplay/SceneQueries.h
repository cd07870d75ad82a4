#pragma once

#include <string_view>

namespace glyphora {

class Node;
struct PackData;

/// The first node named `name` with a button under `node` (itself included), in tree order, active or
/// not; null when there is none.
Node* FindButton(Node& node, std::string_view name);
/// The button `name` inside the first node named `group` (any node of that name) under `node`.
Node* FindButtonIn(Node& node, std::string_view group, std::string_view name);
/// Whether a press on `button` would do something: it has an interactable button and is active.
bool IsUsable(const Node* button);
/// Whether something under `node` (itself included) is still flying: an extra word's coins, a cell.
bool IsFlightUnder(const Node& node);
/// The first unlocked pack whose levels are all played; null when there is none.
const PackData* FirstCompletedPack();

}  // namespace glyphora
