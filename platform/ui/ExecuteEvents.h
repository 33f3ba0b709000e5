#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// Sends events to components. Inactive objects and disabled components get nothing. Sending to an
// object directly is also how a component forwards an event it got to another object.
class ExecuteEvents {
  public:
    // Calls `call(handler)` on every enabled component of `target` of kind Handler; true when any.
    template <class Handler, class Call>
    static bool Execute(SceneObject* target, Call&& call) {
        if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
        std::vector<std::pair<Handler*, Ref<Component>>> handlers;
        for (const auto& component : target->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<Handler*>(component.get()))
                handlers.emplace_back(handler, component.get());
        }
        for (auto& [handler, alive] : handlers) {
            if (alive && alive->isActiveAndEnabled()) call(*handler);
        }
        return !handlers.empty();
    }

    // Sends a pointer event: `Execute(target, data, &IDragHandler::OnDrag)`.
    template <class Handler, class Data>
    static bool Execute(SceneObject* target, Data& data, void (Handler::*method)(Data&)) {
        return Execute<Handler>(target, [&](Handler& h) { (h.*method)(data); });
    }

    // The nearest object from `root` up the tree that takes events of kind Handler.
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* root) {
        for (SceneObject* o = root; o; o = o->parent()) {
            if (CanHandle<Handler>(o)) return o;
        }
        return nullptr;
    }

    // Sends to the nearest handler up the tree; returns the object that took it, or null.
    template <class Handler, class Data>
    static SceneObject* ExecuteHierarchy(SceneObject* root, Data& data, void (Handler::*method)(Data&)) {
        SceneObject* handler = GetEventHandler<Handler>(root);
        if (handler) Execute(handler, data, method);
        return handler;
    }

    template <class Handler>
    static bool CanHandle(const SceneObject* object) {
        if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
        for (const auto& component : object->components()) {
            if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
        }
        return false;
    }
};

}  // namespace platform
