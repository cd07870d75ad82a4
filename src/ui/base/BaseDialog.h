#pragma once

#include <string>
#include <string_view>

#include "engine/event/Subscription.h"
#include "engine/node/Ref.h"
#include "engine/views/View.h"
#include "ui/base/BaseView.h"

namespace glyphora {

/// The base of the game's full-screen views: a behaviour on a view's node, reached through a node of
/// the view graph ControllerName. While its view is visible (its node active) it takes the back key
/// when no popup is up and the TouchBlocker is not locked, and requests the touch block during the
/// view's transitions. Main thread only.
class BaseDialog : public BaseView {
public:
    static constexpr std::string_view ControllerName = "GlyphoraGraphController";
    /// The category under which the view is hidden.
    std::string Category = "Popups";

    /// Moves the view graph ControllerName to its node `name`; false when there is no such graph or
    /// node (or no view registry installed).
    static bool ShowInternal(std::string_view name);

    /// The view's name; empty before the view is found.
    const std::string& Name() const override;

protected:
    /// Finds the View on the same node, then OnViewCreated.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Hides every view Name() of Category.
    void HideInternal() override;
    /// The creation hook: the view driven by this dialog has been found.
    virtual void OnViewCreated(View& created) { static_cast<void>(created); }

    View* GetView() const { return view.Get(); }

private:
    Ref<View> view;
    Subscription backKey;
};

}  // namespace glyphora
