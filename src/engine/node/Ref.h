#pragma once

#include <memory>
#include <type_traits>

namespace glyphora {

/// Base of every engine object that others may keep across frames (nodes, behaviours). It carries a
/// life token that Ref watches; the token expires just before the object is freed.
class RefTarget {
  public:
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

  protected:
    RefTarget() : life(std::make_shared<const char>(0)) {}
    ~RefTarget() = default;
    /// From now on every Ref to this object answers null.
    void ExpireRefs() { life.reset(); }

  private:
    template <typename T>
    friend class Ref;
    std::shared_ptr<const char> life;
};

/// A checked reference: what code keeps across frames instead of a raw pointer. Get() answers the
/// object while it lives and nullptr once it is destroyed; a Ref never keeps its object alive and costs
/// one weak pointer. We chose a watched life token over generation handles because the tree already
/// owns its objects through unique_ptr, and a token needs no global table. Main thread only.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(T& object) : object(&object), life(static_cast<const RefTarget&>(object).life) {}  // NOLINT: implicit
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object(other.object), life(other.life) {}  // NOLINT: implicit upcast

    T* Get() const { return life.expired() ? nullptr : object; }
    explicit operator bool() const { return !life.expired(); }
    /// Two refs are equal when they name the same living object, or are both null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

  private:
    template <typename U>
    friend class Ref;
    T* object = nullptr;
    std::weak_ptr<const char> life;
};

}  // namespace glyphora
