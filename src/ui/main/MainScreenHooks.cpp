/*
 * Keeps one shared set of hooks in a function-local static; Install and Reset replace it whole,
 * through the reference Get returns.
 */
#include "ui/main/MainScreenHooks.h"

#include <utility>

namespace glyphora {
namespace {

MainScreenHooks& Installed() {
    static MainScreenHooks hooks;
    return hooks;
}

}  // namespace

void MainScreenHooks::Install(MainScreenHooks hooks) {
    Installed() = std::move(hooks);
}

void MainScreenHooks::Reset() {
    Installed() = MainScreenHooks{};
}

const MainScreenHooks& MainScreenHooks::Get() {
    return Installed();
}

}  // namespace glyphora
