#pragma once

#include <any>
#include <string>
#include <vector>

#include "data/tables/BoxInfo.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

// The possible contents of a chest kind with their amounts and odds. Arguments: [page (int): 0 the
// lucky box, 1 the 500-gold box, 2 the 1500-gold box]; with none the page stays as it was.
class DialogShopBoxInfo : public DialogBase {
  public:
    DialogShopBoxInfo();

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogShopBoxInfo"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    void InitData();
    // The rows listed on a page (its column not 0), setting the page's title; none for another page.
    std::vector<BoxInfo> GetListInfo(int page);
    // One row per listed item the game knows.
    void AddEvent();

    // "12.5%", "30%": the odds in their shortest decimal form.
    static std::string OddsText(float percent);
    // "2" for a fixed amount, "2-5" for a range.
    static std::string AmountText(const BoxInfo& row);

    platform::Ref<platform::SceneObject> Item, Content;
    platform::Ref<LocalizationText> Text_Title;

    int boxType = 0;
    std::vector<BoxInfo> getBoxInfos;

  private:
    // The page's column of a row.
    float Odds(const BoxInfo& row) const;
};
