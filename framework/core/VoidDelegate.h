#pragma once

#include <any>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The holder of the bus's callback type.
class VoidDelegate {
  public:
    // A message's positional arguments, possibly none.
    using Params = std::vector<std::any>;

    // A callback taking a message's arguments. Two callbacks are equal when they call the same method
    // on the same object; a callback made from a function object is equal only to its own copies.
    class WithParams {
      public:
        WithParams() = default;
        WithParams(std::nullptr_t) {}  // NOLINT: no callback

        // Calls `Method` on `target`.
        template <auto Method, class T>
        static WithParams Of(T* target) {
            WithParams d;
            d.target_ = target;
            d.invoke_ = [](void* t, const Params& p) { (static_cast<T*>(t)->*Method)(p); };
            return d;
        }

        // Calls a copy of `fn`.
        template <class F>
        requires(std::is_invocable_v<F&, const Params&> && !std::is_same_v<std::decay_t<F>, WithParams>)
            WithParams(F fn) {  // NOLINT: implicit, so a lambda can be passed directly
            auto held = std::make_shared<std::decay_t<F>>(std::move(fn));
            target_ = held.get();
            invoke_ = [](void* t, const Params& p) { (*static_cast<std::decay_t<F>*>(t))(p); };
            holder_ = std::move(held);
        }

        void operator()(const Params& params) const { invoke_(target_, params); }
        explicit operator bool() const { return invoke_ != nullptr; }
        bool operator==(const WithParams& other) const {
            return target_ == other.target_ && invoke_ == other.invoke_;
        }

      private:
        void* target_ = nullptr;
        void (*invoke_)(void*, const Params&) = nullptr;
        std::shared_ptr<void> holder_;  // owns a function object's copy
    };
};
