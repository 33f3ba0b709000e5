#include "shell/GameStartup.h"

#include "board/BoardServices.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/DataManager.h"
#include "data/player/GameDataServices.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "play/GamePlayCtr.h"
#include "play/PlayServices.h"
#include "screens/PanelGame.h"
#include "shell/DialogEvaluation.h"
#include "shell/DialogFeedback.h"
#include "shell/DialogTips.h"
#include "shell/SROptions.h"
#include "shell/SystemDialogs.h"

namespace {

constexpr int kUiLayer = 5;

}  // namespace

void GameStartup::InstallServices() {
    DebugUtils::SetLogSwitch([] { return SROptions::IsOpenLog(); });
    GameDataServices::Install();
    BoardServices::Install();
    PlayServices::Install();
}

void GameStartup::RegisterScreens() {
    // The in-level panel's touch areas are colliders of its template.
    platform::RegisterComponent<platform::BoxCollider2D>();
    PanelMgr::Instance().RegisterPanel<PanelGame>(PanelName::PanelGame);
    DialogMgr& dialogs = DialogMgr::Instance();
    dialogs.RegisterDialog<DialogUpdate>(DialogName::DialogUpdate);
    dialogs.RegisterDialog<DialogAgreement>(DialogName::DialogAgreement);
    dialogs.RegisterDialog<DialogExit>(DialogName::DialogExit);
    dialogs.RegisterDialog<DialogOpenAd>(DialogName::DialogOpenAd);
    dialogs.RegisterDialog<DialogRadicalOffLine>(DialogName::DialogRadicalOffLine);
    dialogs.RegisterDialog<DialogTVLoad>(DialogName::DialogTVLoad);
    dialogs.RegisterDialog<DialogPermissions>(DialogName::DialogPermissions);
    dialogs.RegisterDialog<DialogEvaluation>(DialogName::DialogEvaluation);
    dialogs.RegisterDialog<DialogFeedback>(DialogName::DialogFeedback);
    dialogs.RegisterDialog<DialogTips>(DialogName::DialogTips);
}

void GameStartup::CreateSceneRoots() {
    platform::Scene& scene = platform::Engine::Current().scene();
    if (!platform::Camera::main()) {
        platform::SceneObject* camera = platform::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetLocalPosition({0, 0, -10});
        camera->AddComponent<platform::Camera>();
    }
    // The interface is placed in front of the camera: it takes the board's size before the panel
    // reads its launcher points.
    BubbleBoard::FitCamera();
    if (!scene.Find("Canvas")) {
        platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
        canvas->SetLayer(kUiLayer);
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::GraphicRaycaster>();
    }
}

void GameStartup::StartLevel(int level) {
    CreateSceneRoots();
    // Past the level table the number names its file as it is (the gold and daily-challenge files are
    // otherwise reached through their own screens).
    DataManager::skipLevelLoop = level > static_cast<int>(LevelConfig::Datas().size());
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    if (!ctr.BubbleParent) ctr.BubbleParent = platform::SceneObject::Create("BubbleParent");
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {level, 0});
}
