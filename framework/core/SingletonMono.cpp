/*
 * Finds the shared root by name or creates it; DontDestroyOnLoad keeps the managers on it alive
 * across scene changes.
 */
#include "framework/core/SingletonMono.h"

#include <string>

#include "platform/loop/Engine.h"

platform::SceneObject& FindOrCreateMonoSingletionRoot() {
    platform::Scene& scene = platform::Engine::Current().scene();
    if (platform::SceneObject* existing = scene.Find(MonoSingletionName)) return *existing;
    platform::SceneObject* root = scene.Create(std::string(MonoSingletionName));
    root->DontDestroyOnLoad();
    return *root;
}
