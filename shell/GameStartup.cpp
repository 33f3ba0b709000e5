/*
 * Wires the layers together and builds the objects a run needs before its first screen.
 * InstallServices fills the service slots and RegisterScreens ties screen names to classes; both
 * must come before anything opens a screen by name. CreateBoot then adds the Main component, whose
 * start reads the start options and may call back into StartLevel or StartWithoutLoading.
 * CreateSceneRoots underlies all three of these paths and creates only what is absent.
 */
#include "shell/GameStartup.h"

#include "board/BoardServices.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/player/GameDataServices.h"
#include "data/tables/LevelConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ServiceSlot.h"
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
#include "screens/DialogGameBuyProp.h"
#include "screens/DialogHelp.h"
#include "screens/DialogStartGame.h"
#include "screens/DialogWin.h"
#include "screens/EnterGameDialogController.h"
#include "screens/PanelGame.h"
#include "screens/ScreenServices.h"
#include "screens/defeat/DialogBuyStep.h"
#include "screens/defeat/DialogLose.h"
#include "screens/defeat/DialogLoseStart.h"
#include "screens/defeat/DialogRetain.h"
#include "screens/guide/DialogAnimationGuide.h"
#include "screens/guide/DialogBubbleGuide.h"
#include "screens/guide/DialogChangeGuide.h"
#include "screens/guide/DialogGoldLevelGuide.h"
#include "screens/guide/DialogNewGuide.h"
#include "screens/guide/DialogPropGuide.h"
#include "screens/guide/DialogShootGuide.h"
#include "screens/guide/GuideMask.h"
#include "shell/DebugOptions.h"
#include "shell/DialogConfirm.h"
#include "shell/DialogDelete.h"
#include "shell/DialogEvaluation.h"
#include "shell/DialogFeedback.h"
#include "shell/DialogOffLine.h"
#include "shell/DialogSetting.h"
#include "shell/DialogTips.h"
#include "shell/EvaluationMgr.h"
#include "shell/Main.h"
#include "shell/NotifyManager.h"
#include "shell/PanelLoading.h"
#include "shell/ShopServices.h"
#include "shell/SystemDialogs.h"
#include "shell/ThirdPluginManager.h"
#include "shell/UIGDPRBehaviour.h"

namespace {

constexpr int kUiLayer = 5;

}  // namespace

// The slots hold functions, and the singletons behind them are looked up when a slot is called,
// not while it is being filled. Installing therefore creates none of the managers named inside the
// lambdas.
void GameStartup::InstallServices() {
    // Passed as a function rather than a value, so the option is asked again whenever the switch
    // is consulted.
    DebugUtils::SetLogSwitch([] { return DebugOptions::IsOpenLog(); });
    GameDataServices::Install();
    BoardServices::Install();
    PlayServices::Install();
    ScreenServices::Install();
    // Each level, once loaded, is greeted by at most one pop-up.
    GamePlayCtr::Services& level = ServiceSlot<GamePlayCtr::Services>::Members();
    // Forwards the loaded level's number and restart flag; which pop-up opens, if any, is left to
    // the controller, which in turn asks through the entry slots filled below.
    level.CheckUIOpen = [](int number, bool isRestart) {
        EnterGameDialogController::Instance().CheckUIOpen(number, isRestart);
    };
    EnterGameDialogController::Services& entry = ServiceSlot<EnterGameDialogController::Services>::Members();
    // The result matters as well as the effect: true means that the rating dialog has just been
    // opened, so the controller must not open another pop-up on top of it.
    entry.CheckEvaluation = [](int number) { return EvaluationMgr::Instance().CheckEvaluation(number); };
    entry.IsNeedPrompt = [](int number) { return NotifyManager::Instance().IsNeedPrompt(number); };
    entry.SetPrompt = [] { NotifyManager::Instance().SetPrompt(); };
    DialogSetting::Services& settings = ServiceSlot<DialogSetting::Services>::Members();
    // The consent panel is fetched when the settings dialog asks for it. Main::Boot fetches it
    // too, to keep a reference to its object.
    settings.OpenPrivacySettings = [] { UIGDPRBehaviour::Panel().InitData(true, false); };
}

// Pairs each name with the class that implements it. Callers elsewhere pass just the name to
// SwitchingPanel or ShowDialog, so a new screen needs its line here as well as its name.
void GameStartup::RegisterScreens() {
    // The in-level panel's touch areas are colliders of its template.
    platform::RegisterComponent<platform::BoxCollider2D>();
    ScreenServices::RegisterComponents();
    // The loading panel is where Main::Boot goes by default; the game panel is where StartLevel
    // goes directly.
    PanelMgr::Instance().RegisterPanel<PanelLoading>(PanelName::PanelLoading);
    PanelMgr::Instance().RegisterPanel<PanelGame>(PanelName::PanelGame);
    DialogMgr& dialogs = DialogMgr::Instance();
    dialogs.RegisterDialog<DialogGameBuyProp>(DialogName::DialogGameBuyProp);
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
    dialogs.RegisterDialog<DialogConfirm>(DialogName::DialogConfirm);
    dialogs.RegisterDialog<DialogDelete>(DialogName::DialogDelete);
    dialogs.RegisterDialog<DialogOffLine>(DialogName::DialogOffLine);
    dialogs.RegisterDialog<DialogSetting>(DialogName::DialogSetting);
    dialogs.RegisterDialog<DialogStartGame>(DialogName::DialogStartGame);
    dialogs.RegisterDialog<DialogWin>(DialogName::DialogWin);
    dialogs.RegisterDialog<DialogBuyStep>(DialogName::DialogBuyStep);
    dialogs.RegisterDialog<DialogRetain>(DialogName::DialogRetain);
    dialogs.RegisterDialog<DialogLose>(DialogName::DialogLose);
    dialogs.RegisterDialog<DialogLoseStart>(DialogName::DialogLoseStart);
    // GuideMask is a component and not a dialog, so it goes into the component registry and has no
    // dialog name.
    platform::RegisterComponent<GuideMask>();
    dialogs.RegisterDialog<DialogHelp>(DialogName::DialogHelp);
    dialogs.RegisterDialog<DialogNewGuide>(DialogName::DialogNewGuide);
    dialogs.RegisterDialog<DialogChangeGuide>(DialogName::DialogChangeGuide);
    dialogs.RegisterDialog<DialogShootGuide>(DialogName::DialogShootGuide);
    dialogs.RegisterDialog<DialogPropGuide>(DialogName::DialogPropGuide);
    dialogs.RegisterDialog<DialogBubbleGuide>(DialogName::DialogBubbleGuide);
    dialogs.RegisterDialog<DialogAnimationGuide>(DialogName::DialogAnimationGuide);
    dialogs.RegisterDialog<DialogGoldLevelGuide>(DialogName::DialogGoldLevelGuide);
}

// Can be called repeatedly: each root is made only if its check finds none, while the camera is
// fitted to the board on every call. The start paths overlap, for example CreateBoot followed by
// StartLevel, and the second call then adds no objects.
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
    // Found by name, unlike the camera: an interface canvas under another name would not be seen
    // here, and a second one would be created.
    if (!scene.Find("Canvas")) {
        platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
        canvas->SetLayer(kUiLayer);
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::GraphicRaycaster>();
    }
    // The bubble parent is tested through the controller's own reference rather than by a scene
    // lookup, so the controller ends up with a parent whichever path ran first.
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    if (!ctr.BubbleParent()) ctr.SetBubbleParent(platform::SceneObject::Create("BubbleParent"));
}

void GameStartup::CreateBoot() {
    CreateSceneRoots();
    // The object's name is the guard against a second boot: with "Main" present, no further Main
    // or ThirdPluginManager is added. The scene roots have been checked by then in either case.
    if (platform::Engine::Current().scene().Find("Main")) return;
    platform::SceneObject* main = platform::SceneObject::Create("Main");
    // Boot runs when this component starts, not inside this call, and reads the start options at
    // that moment. Options set later than that have no effect on which screen opens.
    main->AddComponent<Main>();
    main->AddComponent<ThirdPluginManager>();
}

// The flag is assigned on every call, so a value from an earlier start does not linger. With a
// table of, say, 2000 rows, level 1500 gives false without asking MapData, and level 2001 gives
// true only if IsExitLevel accepts "2001".
void GameStartup::StartLevel(int level) {
    CreateSceneRoots();
    // Past the level table a number that names a shipped file plays that file as it is (the gold and
    // daily-challenge files are otherwise reached through their own screens); any other number plays
    // what the game itself plays as that level, by its repetition of levels.
    DataManager::skipLevelLoop = level > static_cast<int>(LevelConfig::Datas().size()) &&
                                 MapData::Instance().IsExitLevel(std::to_string(level));
    // Switched last, so the panel opens with the roots and the flag already in place.
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {level, 0});
}

// Opens no panel itself; Main::Boot calls it and then opens the requested screen.
void GameStartup::StartWithoutLoading() {
    CreateSceneRoots();
    CommHttpManager::GetAdvertisingID();
    ThirdPluginManager::Instance().InitSdk();
    // The loading panel is not opened on this path; only its static bookkeeping is run.
    PanelLoading::RecordStart();
    if (const auto& refresh = ShopServices::Get().RefreshShop) refresh();
    AudioManager::Instance().PlayMusic("music.game.bg", 0);
}
