#pragma once

#include "screens/guide/GuideDialog.h"

// Introduces gold levels over the sweeping aim line; not a tutorial row, so it reports no finish.
class DialogGoldLevelGuide : public GuideDialog {
  public:
    void AddEvent() {}
    static constexpr float kMaskAlpha = 0.3f;

    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;
};
