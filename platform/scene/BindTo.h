#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/scene/Ref.h"

namespace platform {

// `action` bound to `owner`: called after the owner is destroyed, it does nothing. For callbacks that
// someone else stores (an ad's reward, a web reply) and that reach into the owner:
//     ads.ShowRv(reward, BindTo<const Reward&>(*this, [this](const Reward& r) { Grant(r); }));
template <class... Args>
std::function<void(Args...)> BindTo(const Living& owner,
                                    std::type_identity_t<std::function<void(Args...)>> action) {
    return [life = owner.Life(), action = std::move(action)](Args... args) {
        if (life->alive && action) action(std::forward<Args>(args)...);
    };
}

}  // namespace platform
