/*
 * Fills a card from the bubble table row that matches the current tutorial, and closes itself when
 * there is no such row. Board touches are blocked from opening until the card closes; a close ends
 * in FinishCard, which reports the finish a moment later.
 */
#include "screens/guide/DialogBubbleGuide.h"

#include "board/GlobalData.h"
#include "data/tables/BubbleConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LocalizationText.h"
#include "platform/ui/Image.h"
#include "screens/GuideManager.h"

DialogBubbleGuide::DialogBubbleGuide() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Bubble_Title, "Text_Bubble_Title");
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(Img_Rew, "Img_Rew");
}

void DialogBubbleGuide::OnInit(std::vector<std::any> args) {
    alpha(kMaskAlpha);
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    BlockBoardTouches();
    Config = GuideManager::Instance().CurrentGuide;
    const BubbleConfig* bubble = CardBubble(Config ? &*Config : nullptr);
    // The close is put off by a timer, and since touches are already blocked here, it is the
    // FinishCard in that Close that gives the board back.
    if (!bubble) return CloseSoon();
    if (Text_Des) Text_Des->SetText(bubble->GuidDescription, {});
    if (Text_Bubble_Title) Text_Bubble_Title->SetText(bubble->Name, {});
    if (Img_Rew) {
        Img_Rew->SetSprite(GlobalData::GetPropIcon(bubble->Icon));
        Img_Rew->SetNativeSize();
    }
}

void DialogBubbleGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name != "Btn_Close" && name != "Btn_Ok") return;
    if (MyUtilities::IsFastClick()) return;
    if (name == "Btn_Ok") AudioManager::Instance().PlaySounds("ui.button");
    UnblockBoardTouches();
    Close();
    if (name == "Btn_Close") AudioManager::Instance().PlaySounds("ui_back");
}

void DialogBubbleGuide::Close() {
    // A second call stops here, so only one finish is scheduled.
    if (isClose) return;
    DialogBase::Close();
    FinishCard();
}
