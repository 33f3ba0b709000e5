#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

class LocalizationText;
struct Reward;

namespace platform {
class Image;
class Text;
}  // namespace platform

// The continue offer, opened by the level flow when an ordinary level runs out of shots (or by the
// debug options for a video-only offer): more shots for coins or a rewarded video, with a bonus
// booster on the second and third failure of the same attempt. Every close resumes the level; a
// refused offer after a defeat hands over to the last-chance dialog.
// Arguments: [with props (bool), fail count (int; read only when both are given)].
class DialogBuyStep : public DialogBase {
  public:
    // What the offer asks of the home map, installed above it. An empty member answers as noted.
    struct Services {
        // The level-icon sprite of a name; none (the bonus shows without an icon).
        std::function<platform::SpritePtr(std::string_view name)> GetIcon;
    };
    static void SetServices(Services services);

    static constexpr int kMaxPriceFactor = 4;
    // The coin price of the shots at a fail count: the coin unit times 1, 2, 4, 4 ... for 1, 2, 3, 4 ...
    static int Price(int coinUnit, int failCount);

    DialogBuyStep();

    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;
    void EscapeEvent() override;
    // The bought shots, then the bonus booster.
    void FromAddPropAndStep();

    bool _isFail = false;
    bool _isHaveProps = false;  // after set-up: a bonus booster is offered
    int _failCount = 1;
    int GetBuyStepNum = 0;
    int _haveCoinCount = 0;
    int Type = 0;  // prop index of the bonus booster

    platform::Ref<LocalizationText> Text_Title, Text_Des;
    platform::Ref<platform::Text> Text_Num1, Text_Coin, Text_Num2;
    platform::Ref<platform::SceneObject> Btn_coin, Btn_Ads, trs_Ads, Btn_Ads_t, trs_rew2;
    platform::Ref<platform::Image> img_coin, Img_Rew2;

  protected:
    void OnDestroy() override;

  private:
    void Setup();
    void SetCoinButtonOn(bool on);
    void ClickReport(std::string_view location) const;
    void Refuse();
    void BuyWithCoins();
    void OnReward(const Reward& reward);
    void AddSteps();
    void AddBonusProp();

    bool registered_ = false;
    bool coinButtonOn_ = true;
};
