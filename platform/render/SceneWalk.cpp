#include "platform/render/SceneWalk.h"

#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

template <class Fn>
void ForEachDrawable(SceneObject& object, Fn&& fn) {
    for (const auto& component : object.components()) {
        if (!component->enabled() || !component->IsAlive()) continue;
        if (auto* drawable = dynamic_cast<Drawable*>(component.get())) fn(*drawable);
    }
}

void PrepareObject(SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    ForEachDrawable(object, [](Drawable& d) { d.Prepare(); });
    for (size_t i = 0; i < object.childCount(); ++i) PrepareObject(*object.GetChild(i));
}

void WalkObject(SceneObject& object, DrawContext& context) {
    if (!object.activeInHierarchy()) return;
    std::vector<Drawable*> drawables;
    ForEachDrawable(object, [&](Drawable& d) { drawables.push_back(&d); });
    for (Drawable* d : drawables) d->EnterScope(context);
    for (Drawable* d : drawables) d->Draw(context);
    for (size_t i = 0; i < object.childCount(); ++i) WalkObject(*object.GetChild(i), context);
    for (auto it = drawables.rbegin(); it != drawables.rend(); ++it) (*it)->ExitScope(context);
}

}  // namespace

void PrepareScene(Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i) PrepareObject(*scene.root(i));
}

void WalkScene(Scene& scene, DrawContext& context) {
    for (size_t i = 0; i < scene.rootCount(); ++i) WalkObject(*scene.root(i), context);
}

}  // namespace platform
