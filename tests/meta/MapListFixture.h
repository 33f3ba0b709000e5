#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/DialogMgr.h"
#include "meta/MapListCard.h"
#include "meta/MapListItemCard.h"
#include "meta/MapListView.h"
#include "meta/MapListViewItem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/json/Json.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/ui/RectTransform.h"
#include "play/GameSceneController.h"
#include "tests/framework/DialogFixture.h"

// Stands in for the level start dialog: keeps the arguments of every opening.
class RecordingStartDialog : public DialogBase {
  public:
    std::vector<std::vector<std::any>>* opened = nullptr;
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDemo"); }
    void OnInit(std::vector<std::any> args) override {
        opened->push_back(args);
        DialogBase::OnInit(std::move(args));
    }
};

// The home's level list on a 720 x 1280 canvas over the shipped templates, with the home's part of
// it played by the fixture: it forwards the cards' centring message to the list. The player's record
// is set before the list is built; the start dialog is recorded.
struct MapListScene : DialogTestBase, IMsgReceiver {
    std::vector<std::vector<std::any>> startDialogs;
    MapListView* view = nullptr;

    explicit MapListScene(int currentLevel, std::vector<LevelNetInfo> levels = {}) {
        MapListView::RegisterComponents();
        DialogMgr::Instance().RegisterDialog("DialogStartGame",
                                             [this](platform::SceneObject& object) -> DialogBase* {
                                                 auto* dialog = object.AddComponent<RecordingStartDialog>();
                                                 dialog->opened = &startDialogs;
                                                 return dialog;
                                             });
        TgaManager::Init();
        platform::AnalyticsService::Current().EnableLog(true);
        UserNetInfo& user = CommHttpManager::GetUserInfo();
        user.CurrentLevel = currentLevel;
        user.Levels = std::move(levels);
        CommHttpManager::SaveUserInfo(user, false);
        platform::SceneObject* canvas = fresh.engine.scene().Find("Canvas");
        view = MapListView::Create(*canvas);
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_MAP_SCORLL, [this](const VoidDelegate::Params& args) {
            view->SlideToSpecificPoint(args);
        });
    }
    ~MapListScene() {
        MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_MAP_SCORLL, true);
        GameSceneController::allowOpenGameStartView = true;
    }

    void Open() {
        view->InitMapListView(24);
        fresh.engine.Step();
    }
    platform::RecyclingList& list() const { return *view->list(); }

    // The card object drawing `level`, or null when no shown item holds it.
    MapListItemCard* Card(int level) const {
        for (MapListItemCard* card : view->gameObject().GetComponentsInChildren<MapListItemCard>()) {
            if (card->_itemData.levelNetInfo.level == level) return card;
        }
        return nullptr;
    }
    // How far the card's centre lies from the viewport's centre, in screen points.
    platform::Vec2 OffCentre(const MapListItemCard& card) const {
        const platform::Rect at = card.GetComponent<platform::RectTransform>()->ScreenBounds();
        const platform::Rect viewport = list().viewportRect()->ScreenBounds();
        return at.center() - viewport.center();
    }
    platform::Vec2 ScreenCentre(const MapListItemCard& card) const {
        return card.GetComponent<platform::RectTransform>()->ScreenBounds().center();
    }

    // Steps `frames` frames and answers whether any sound was heard meanwhile.
    bool SoundDuring(int frames) {
        auto* audio = dynamic_cast<platform::NullAudioBackend*>(&platform::AudioSystem::Current().backend());
        bool heard = false;
        for (int frame = 0; frame < frames; ++frame) {
            fresh.engine.Step();
            heard = heard || (audio && !audio->AudibleVolumes().empty());
        }
        return heard;
    }

    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const std::string& line : log.Lines()) {
            const size_t at = line.find("Analytics: ");
            if (at == std::string::npos) continue;
            const auto entry = platform::ParseJson(std::string_view(line).substr(at + 11));
            n += entry && entry->value("call", "") == "track" && entry->value("name", "") == name;
        }
        return n;
    }
};
