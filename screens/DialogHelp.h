#pragma once

#include <string_view>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/data/FieldCopyable.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

class LocalizationText;
struct BubbleConfig;

namespace platform {
class Image;
class Text;
}  // namespace platform

// One entry of the help list: a bubble kind's icon, name and description.
class HelpItem : public platform::Component {
  public:
    HelpItem();
    // Shows the entry and fills it from the row.
    void SetConfig(const BubbleConfig& config);

    platform::Ref<platform::Image> Img_Icon;
    platform::Ref<LocalizationText> txt_Name, txt_Des;

  private:
    DynamicLoad dynamicLoad;
};

// The bubble encyclopedia: one entry per special bubble that the tutorials of the player's colour
// strategy teach, in the bubble table's display order. Six taps on a hidden button show the player's
// strategy group for 3 seconds.
class DialogHelp : public DialogBase {
  public:
    void AddEvent() {}
    // The bubble rows listed for a strategy text, in the order shown: first mention in the tutorial
    // table, sorted by Order (ties keep that order), without the kind the help never lists. A text
    // naming no strategy uses every tutorial row and logs.
    static std::vector<const BubbleConfig*> HelpRows(std::string_view strategy);
    static constexpr int kUnlistedBubble = 7;
    static constexpr int kTapsToShow = 6;
    static constexpr double kStrategyShownSeconds = 3;

    DialogHelp();
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    int count = 0;  // accepted taps on the hidden button since it last showed
    platform::Ref<platform::SceneObject> trs_Content, trs_item;
    platform::Ref<platform::Text> txt_Gm;

  private:
    platform::TimerHandle hideGm_;
};
