#pragma once

#include <vector>

#include "platform/data/FieldCopyable.h"
#include "platform/data/TemplateFields.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SelectLevel;

// One branch segment of the level-select scene: when it starts it numbers its level buttons on from
// the count of the segments before it, hiding those past the last level; 0.1 s later the scene counts
// as set up once every level has its button. The counters are class state, which the live game
// clears around every level start and return home (no scene needed).
class BranchPairSetup : public platform::FieldCopyable<BranchPairSetup, platform::Component> {
  public:
    static constexpr int MAXLEVEL = 120;
    static inline int BtnCounter = 0;  // buttons numbered so far

    // Clears the numbering and the star count, and the scene's set-up flag.
    static void ResetAllValue();

    std::vector<platform::Ref<SelectLevel>> ButtonList;

    PLATFORM_JSON_FIELDS(ButtonList)

  protected:
    void Start() override;
};
