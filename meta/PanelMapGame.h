#pragma once

#include <any>
#include <vector>

#include "framework/core/VoidDelegate.h"
#include "framework/ui/PanelBase.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

// The home screen: the full-screen panel between levels, with the gold counter and the top buttons
// (settings, help, shop, cross-promotion) and their marks. The home controller (MapListViewMgr) sits
// inside its template. Arguments: [isStartGame] (true only when start-up ends here), stored in
// GlobalData::isStartGame; none leaves the flag as it was. Main thread only.
class PanelMapGame : public PanelBase {
  public:
    PanelMapGame();

    void OnInit(std::vector<std::any> args) override;
    void OnInitSkin() override;
    void OnClick(platform::Transform& target) override;

    void UpdateUI();
    // Cross-promotion's button and marks.
    void SettingRed();
    void ChangeGold(int gold);

    // Bound elements (see the template "Panel/PanelMapGame").
    platform::Ref<platform::Text> Text_Gold;
    platform::Ref<platform::SceneObject> Btn_MoreGames, img_SettingRed, img_MoreGames_Box;

  protected:
    void OnDestroy() override;

  private:
    void InitData();
};
