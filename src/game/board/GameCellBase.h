#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Letter.h"
#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "game/board/Connection.h"

namespace glyphora {

class Animator;
class IPointerListener;
class Image;
class Label;
class Node;
class ObjectTransformator;

/// The on-screen object of one board cell: its letter, its state and the colours that go with it, its
/// part of a word's path (drawn by the variants), and the pointer entries it hands to its board. The
/// template that builds a cell sets the parts below and puts an Animator and an ObjectTransformator on
/// the cell's node. Main thread only.
class GameCellBase : public Behaviour {
public:
    enum class State : int32_t {
        NotAppeared = 0,
        Appeared = 1,
        Default = 2,
        Selected = 3,
        Hint = 4,
        Clicked = 5,
        Unclicked = 6,
        Found = 7,
        Disappearing = 8,
    };

    /// The game screen's node carries this tag; a destroyed cell leaves the board for it.
    static constexpr const char* GAME_SCREEN_TAG = "GameDialog";
    /// Seconds a disappearing cell stays before it is freed.
    static constexpr double DISAPPEARANCE_SECONDS = 0.3;

    // Parts, set by the template.
    Ref<Label> text;
    Ref<Image> foregroundObject;
    Ref<Node> hintObject;

    /// Builds `templateName` under `parent`, then moves it under `gridRoot` keeping its layout values
    /// (the grid places it). Null, with an error, when the template is unknown or has no cell. The
    /// listener, if any, must outlive the cell.
    static GameCellBase* Build(std::string_view templateName, Node& parent, Node& gridRoot, bool interactable,
                               IPointerListener* listener);

    /// Null until a letter is set.
    const std::optional<Letter>& GetLetter() const { return letter; }
    /// Stores the letter and shows it as the label's text.
    void SetLetter(const Letter& value);
    /// The label's text (UTF-8); empty without a label.
    std::string Text() const;

    State GetState() const { return state; }
    /// Stores the state and applies its colours (see the .cpp for the table).
    void SetState(State value);
    bool IsSelected() const { return state == State::Selected; }
    void SetSelected(bool selected) { SetState(selected ? State::Selected : State::Default); }
    bool IsFound() const { return state == State::Found; }
    bool IsHinted() const { return isHinted; }
    bool IsInteractable() const { return isInteractable; }
    Connection ActiveConnections() const { return activeConnections; }
    IPointerListener* Listener() const { return listener; }

    /// The face takes `color`, then UpdateConnectionsColor.
    virtual void SetColor(Color color);
    virtual void Hint(bool value);
    /// Found hides the hint marker; state Found, or Default when `found` is false.
    virtual void UpdateStateToFound(bool found);
    /// State Selected, or Default.
    virtual void Select(bool select);
    virtual void UpdateHintColor() {}
    /// Adds (or removes) the bits of `connection`; `adjacent` is the neighbours' connections, or null.
    virtual void SetConnectionActive(Connection connection, bool active, const AdjacentConnections* adjacent);
    virtual void UpdateConnectionsColor(Color) {}

    /// Handed to the listener when the cell is interactable and has one.
    void OnPointerEnter();
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();

    /// The hint animation's entry: restores the hint colour unless the cell is found.
    void OnAnimatorHintStateEntered();
    void RunAppearanceAnimation(bool delayed);
    void RunDisppearanceAnimation();
    /// Leaves the board for the game screen where it stands, disappears (unless `immediate`) and is
    /// freed after DISAPPEARANCE_SECONDS (at the end of this frame when `immediate`).
    void Destroy(bool immediate);
    /// A copy of this cell under `parent` at the same world position and size, with the same letter,
    /// state and colours. A copy that is not interactable shows no connections. Null when the cell was
    /// not built from a template.
    GameCellBase* Clone(Node& parent, bool interactable) const;
    /// Flies to the world position `target` after 0.1 · index + 0.1 s, then destroys itself at once.
    void StartPackWordAnimation(Vec2 target, int index);

protected:
    void Awake() override;
    /// The variant's own set-up, once the parts are found.
    virtual void OnCreated() {}
    /// Sets the trigger on the cell's animator, if it has one.
    void SetTrigger(std::string_view trigger);
    /// Sets a graphic's colour through a reference that may have expired.
    static void Paint(const Ref<Image>& image, Color color);

private:
    Ref<Animator> animator;
    Ref<ObjectTransformator> transformator;
    Subscription colorChanged;
    std::string templateName;
    std::optional<Letter> letter;
    State state = State::Default;
    bool isHinted = false;
    bool isInteractable = true;
    Connection activeConnections = Connection::NONE;
    IPointerListener* listener = nullptr;  // outlives the cell (the board)
};

}  // namespace glyphora
