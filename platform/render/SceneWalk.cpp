#include "platform/render/SceneWalk.h"

#include <algorithm>
#include <vector>

#include "platform/loop/Engine.h"

#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// The enabled drawables of every object on the walk's path, one run per depth, kept between walks
// so a walk makes no allocation once it has met the deepest, fullest path.
thread_local std::vector<Drawable*> t_path;

// Appends `object`'s enabled drawables to the path; the caller cuts the path back to `mark`.
size_t PushDrawables(const SceneObject& object) {
    const size_t mark = t_path.size();
    object.AppendComponents(t_path, true);
    return mark;
}

void PrepareObject(SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    const size_t mark = PushDrawables(object);
    for (size_t i = mark; i < t_path.size(); ++i) t_path[i]->Prepare();
    t_path.resize(mark);
    for (size_t i = 0; i < object.childCount(); ++i) PrepareObject(*object.GetChild(i));
}

void WalkObject(SceneObject& object, DrawContext& context) {
    if (!object.activeInHierarchy()) return;
    const size_t mark = PushDrawables(object);
    const size_t end = t_path.size();
    for (size_t i = mark; i < end; ++i) t_path[i]->EnterScope(context);
    for (size_t i = mark; i < end; ++i) t_path[i]->Draw(context);
    for (size_t i = 0; i < object.childCount(); ++i) WalkObject(*object.GetChild(i), context);
    for (size_t i = end; i-- > mark;) t_path[i]->ExitScope(context);
    t_path.resize(mark);
}

}  // namespace

void PrepareScene(Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i) PrepareObject(*scene.root(i));
}

void WalkScene(Scene& scene, DrawContext& context) {
    for (size_t i = 0; i < scene.rootCount(); ++i) WalkObject(*scene.root(i), context);
}

ScenePicks& ScenePicks::Of(Engine& engine) {
    std::shared_ptr<void>& slot = engine.ServiceSlot<ScenePicks>();
    if (!slot) slot = std::make_shared<ScenePicks>(engine);
    return *static_cast<ScenePicks*>(slot.get());
}

bool ScenePicks::Fresh() const {
    if (shown_ == ShownChanges::count()) return true;
    return structure_ == SceneObject::structureVersion() && engine_.time().frameCount() <= validThrough_;
}

void ScenePicks::Refresh(bool always) {
    if (!always && Fresh()) return;
    PrepareScene(engine_.scene());
    DrawContext context(DrawPass::Pick, ScreenView::Main(), 1, FixedMetrics::Instance());
    WalkScene(engine_.scene(), context);
    Take(context.picks(), false);
}

void ScenePicks::Take(std::vector<PickTarget>& picks, bool forNextFrame) {
    targets_.swap(picks);
    // Sequences are unique, so the order is total and a plain sort (which needs no buffer) will do.
    std::sort(targets_.begin(), targets_.end(), [](const PickTarget& a, const PickTarget& b) {
        if (a.key.layer != b.key.layer) return a.key.layer > b.key.layer;
        if (a.key.order != b.key.order) return a.key.order > b.key.order;
        return a.key.sequence > b.key.sequence;
    });
    structure_ = SceneObject::structureVersion();
    shown_ = ShownChanges::count();
    validThrough_ = engine_.time().frameCount() + (forNextFrame ? 1 : 0);
}

}  // namespace platform
