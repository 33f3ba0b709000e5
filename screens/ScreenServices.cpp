/*
 * Fills in function slots that lower layers call, so that they can ask about or change the
 * tutorial without including the screens, and registers the screens' component types. The lambdas
 * capture nothing and fetch the guide manager on each call, so every answer reflects its state at
 * that moment.
 */
#include "screens/ScreenServices.h"

#include "board/BoardSource.h"
#include "data/backend/UserNetInfo.h"
#include "framework/core/ServiceSlot.h"
#include "platform/data/ComponentRegistry.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "screens/ComboCtr.h"
#include "screens/GuideManager.h"
#include "screens/LaserCountDown.h"
#include "screens/SkillsCard.h"

namespace {

GuideManager& Guides() {
    return GuideManager::Instance();
}

}  // namespace

void ScreenServices::Install() {
    BoardSource& source = BoardSource::Members();
    // With no current guide row the answer is nullopt, which keeps "no guide" distinct from any
    // type number.
    source.CurrentGuideType = []() -> std::optional<int> {
        const auto& row = Guides().CurrentGuide;
        return row ? std::optional<int>(row->GuideType) : std::nullopt;
    };
    source.IsGuideDialogShow = [] { return Guides().isGuideDialogShow; };

    GamePlayCtr::Services& level = ServiceSlot<GamePlayCtr::Services>::Members();
    // Wider than the board's IsGuideDialogShow: a tip alone also counts.
    level.IsGuideUp = [] { return Guides().isGuideDialogShow || Guides().isGuideTipShow; };
    level.SetGuideDialogShow = [](bool show) { Guides().isGuideDialogShow = show; };
    level.IsShowGuide = [] { return Guides().IsShowGuide(); };

    FlowServices& flow = ServiceSlot<FlowServices>::Members();
    flow.ActivationProp = [](UserNetInfo& info) { Guides().ActivationProp(info); };
}

void ScreenServices::RegisterComponents() {
    platform::RegisterComponent<ComboCtr>();
    platform::RegisterComponent<SkillsCard>();
    platform::RegisterComponent<CardShowOver>();
    platform::RegisterComponent<LaserCountDown>();
}
