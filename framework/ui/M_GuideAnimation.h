#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/TemplateRef.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/SceneObject.h"

// The tutorial animation templates, a data asset loaded once from "Data/GuideAnimation".
struct M_GuideAnimation {
    std::vector<platform::TemplateRef> animList;

    PLATFORM_JSON_FIELDS(animList)

    // The holder, loaded on first use; an empty one (logged by the loader) while
    // the asset is missing.
    static const M_GuideAnimation& Instance();
    static void Init() { Instance(); }
    // The first template whose root is named `name`, or null.
    std::shared_ptr<const platform::SceneObject> GetAnimation(std::string_view name) const;

  private:
    static inline std::shared_ptr<const M_GuideAnimation> _instance;
};
