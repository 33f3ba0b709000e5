#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// The name of the persistent root, shared by every SingletonMono<T> type.
inline constexpr std::string_view MonoSingletionName = "MonoSingletionRoot";

// The persistent object that carries every SingletonMono<T> component: the active scene object
// named "MonoSingletionRoot", created (and kept across scene loads) when there is none.
platform::SceneObject& FindOrCreateMonoSingletionRoot();

// A manager component living on the persistent root. Only Instance() makes the instance: a T placed
// anywhere else in the scene is not the singleton. The cached handles read as missing once their
// objects are destroyed (also with their engine), and Instance() then finds or makes them again.
template <class T>
class SingletonMono : public platform::Component {
  public:
    static T& Instance() {
        if (!MonoSingletionRoot) MonoSingletionRoot = &FindOrCreateMonoSingletionRoot();
        if (!instance) instance = MonoSingletionRoot->template GetOrAddComponent<T>();
        return *instance;
    }

  protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}

    void Awake() final { OnAwake(); }
    void Start() final { OnStart(); }

  private:
    static inline platform::Ref<T> instance;
    static inline platform::Ref<platform::SceneObject> MonoSingletionRoot;
};
