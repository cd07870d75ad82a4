#pragma once

#include <string_view>

#include "engine/node/Ref.h"

namespace glyphora {

class Node;
class World;

/// Creates one outside service's object from its template and hands it its keys from the settings
/// asset: SetSettingsBeforeAwake runs before the object is made, SetSettingsAfterAwake on the made
/// object. The object is kept across scenes. Each initialiser type has its own SDKObject and
/// Initialized (CRTP). Main thread only.
template <typename Derived>
class SDKInitializer {
public:
    virtual ~SDKInitializer() = default;

    /// The object made by the last InitializeObject; null before or once it is gone.
    static Node* SDKObject() { return sdkObject.Get(); }
    static bool Initialized() { return initialized; }
    static void ResetForTests() {
        sdkObject = {};
        initialized = false;
    }

protected:
    virtual void SetSettingsBeforeAwake() {}
    virtual void SetSettingsAfterAwake(Node& created) { static_cast<void>(created); }

    /// Makes the object from the template `loadableObjectName`. An unknown template is logged by the
    /// World; nothing is kept and Initialized stays false.
    void InitializeObject(World& world, std::string_view loadableObjectName);

private:
    static inline Ref<Node> sdkObject;
    static inline bool initialized = false;
};

}  // namespace glyphora

#include "app/loading/SDKInitializerImpl.h"
