#pragma once

#include <utility>

#include "platform/loop/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// A manager component of the scene: the first T that wakes (placed in the scene or added later)
// becomes the instance; Instance() otherwise takes the first active T in the scene, or makes an
// object named after the type carrying one. The handle reads as missing once the component is
// destroyed (also with its engine), and Instance() then looks again.
template <class T>
class SingletonGetMono : public platform::Component {
  public:
    static T& Instance() {
        if (!instance) instance = platform::Engine::Current().scene().FindObjectOfType<T>();
        if (!instance) instance = CreateOnOwnObject();
        return *instance;
    }

  protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}

    void Awake() final {
        if (!instance) instance = static_cast<T*>(this);
        OnAwake();
    }
    void Start() final { OnStart(); }

  private:
    // Named before it enters the scene, so OnAwake already sees the object's final name.
    static T* CreateOnOwnObject() {
        auto object = platform::SceneObject::CreateDetached({});
        T* component = object->template AddComponent<T>();
        object->SetName(component->TypeName());
        platform::Engine::Current().scene().Attach(std::move(object), nullptr);
        return component;
    }

    static inline platform::Ref<T> instance;
};
