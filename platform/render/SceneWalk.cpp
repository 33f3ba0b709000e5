#include "platform/render/SceneWalk.h"

#include <algorithm>
#include <vector>

#include "platform/loop/Engine.h"

#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// The walk's calls in order, worked out again only when the tree changes shape (an object or
// component added, removed, moved, activated or enabled): a frame then calls the drawables without
// visiting the objects between them.
struct WalkPlan {
    enum class Op : uint8_t { Enter, Draw, Exit };
    struct Step {
        Drawable* drawable;
        Op op;
    };
    uint64_t structure = 0;  // the tree's version the plan was made for
    std::vector<Step> steps;
    std::vector<Drawable*> preparing;  // those with a Prepare of their own, parents first
    std::vector<Drawable*> path;       // while planning: the drawables of the objects above
};

void PlanObject(const SceneObject& object, WalkPlan& plan) {
    if (!object.activeInHierarchy()) return;
    const size_t mark = plan.path.size();
    object.AppendComponents(plan.path, true);
    const size_t end = plan.path.size();
    for (size_t i = mark; i < end; ++i) {
        if (!plan.path[i]->preparesNothing()) plan.preparing.push_back(plan.path[i]);
    }
    for (size_t i = mark; i < end; ++i) plan.steps.push_back({plan.path[i], WalkPlan::Op::Enter});
    for (size_t i = mark; i < end; ++i) plan.steps.push_back({plan.path[i], WalkPlan::Op::Draw});
    for (size_t i = 0; i < object.childCount(); ++i) PlanObject(*object.GetChild(i), plan);
    for (size_t i = end; i-- > mark;) plan.steps.push_back({plan.path[i], WalkPlan::Op::Exit});
    plan.path.resize(mark);
}

WalkPlan& PlanOf(Scene& scene) {
    std::shared_ptr<void>& slot = scene.walkCache();
    if (!slot) slot = std::make_shared<WalkPlan>();
    auto& plan = *static_cast<WalkPlan*>(slot.get());
    if (plan.structure == SceneObject::structureVersion()) return plan;
    plan.structure = SceneObject::structureVersion();
    plan.steps.clear();
    plan.preparing.clear();
    for (size_t i = 0; i < scene.rootCount(); ++i) PlanObject(*scene.root(i), plan);
    return plan;
}

// A preparation that changes the tree (a layout that adds its items) is run again over the new tree;
// preparing is settled long before this.
constexpr int kMostPreparePasses = 4;

}  // namespace

void PrepareScene(Scene& scene) {
    for (int pass = 0; pass < kMostPreparePasses; ++pass) {
        WalkPlan& plan = PlanOf(scene);
        const uint64_t structure = plan.structure;
        bool nothing = false;
        for (size_t i = 0; i < plan.preparing.size(); ++i) {
            plan.preparing[i]->Prepare();
            nothing = nothing || plan.preparing[i]->preparesNothing();
        }
        if (SceneObject::structureVersion() == structure) {
            if (nothing)
                std::erase_if(plan.preparing, [](const Drawable* d) { return d->preparesNothing(); });
            return;
        }
    }
}

void WalkScene(Scene& scene, DrawContext& context) {
    // By index: a drawable that forces a preparation meanwhile may plan the tree again.
    const WalkPlan& plan = PlanOf(scene);
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        const WalkPlan::Step step = plan.steps[i];
        switch (step.op) {
            case WalkPlan::Op::Enter:
                step.drawable->EnterScope(context);
                break;
            case WalkPlan::Op::Draw:
                step.drawable->Draw(context);
                break;
            case WalkPlan::Op::Exit:
                step.drawable->ExitScope(context);
                break;
        }
    }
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
