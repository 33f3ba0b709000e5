/*
 * Loads the animation list on demand and searches it by root name.
 */
#include "framework/ui/M_GuideAnimation.h"

#include "platform/data/Resources.h"

const M_GuideAnimation& M_GuideAnimation::Instance() {
    if (!_instance) _instance = platform::Resources().LoadRecord<M_GuideAnimation>("Data/GuideAnimation");
    // While nothing is loaded, callers get this static empty holder, so the reference stays valid,
    // and the next call tries to load again.
    static const M_GuideAnimation none;
    return _instance ? *_instance : none;
}

std::shared_ptr<const platform::SceneObject> M_GuideAnimation::GetAnimation(std::string_view name) const {
    for (const platform::TemplateRef& ref : animList) {
        auto animation = ref.Get();
        if (animation && animation->name() == name) return animation;
    }
    return nullptr;
}
