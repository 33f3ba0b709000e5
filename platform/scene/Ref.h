#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

struct LifeFlag {
    bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
// The flag goes false the moment the object is destroyed, long before its memory is freed.
class Living {
  public:
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeFlag>& Life() const { return life_; }

  protected:
    friend class Scene;
    Living() : life_(std::make_shared<LifeFlag>()) {}
    Living(const Living&) : life_(std::make_shared<LifeFlag>()) {}
    Living& operator=(const Living&) { return *this; }
    ~Living() { life_->alive = false; }
    void MarkDead() { life_->alive = false; }

  private:
    std::shared_ptr<LifeFlag> life_;
};

// Says that a stored callback belongs to no object: it lives as long as what stores it (its engine).
// Every API that stores a callback takes either the object it is bound to or this.
struct Unbound {};
inline constexpr Unbound kUnbound{};

// A liveness handle: reads as missing (null) once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                      // NOLINT: a null handle
    Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}  // NOLINT: implicit by design

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same target, whether or not it is still alive.
    bool Is(const T* target) const { return ptr_ == target; }
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeFlag> life_;
};

}  // namespace platform
