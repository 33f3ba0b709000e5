/*
 * Runs one kind's sub-page, taking the kind from the name of its own scene object. A choice
 * arrives as SELECT_SKINS and sets mSelectId; RefreshUI then loads the matching row into curConfig
 * and draws title, preview and button. A press on the button goes to OnUnlockSkin, which for a
 * locked skin runs TryPay, the unlock in SkinManager, the dialog, ChangeSkin and a redraw, and for
 * an unlocked one goes straight to ChangeSkin. The same number serves as skin id, list index and
 * position in the lock list, so the three must stay aligned.
 */
#include "shop/skin/PanelSkinSelectViewMgr.h"

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/SkinInfoBgConfig.h"
#include "data/tables/SkinInfoBubbleConfig.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "shop/skin/SkinManager.h"
#include "shop/skin/SkinSelectItem.h"

namespace {

// A template because the two tables have separate row types with the same field names. The values
// fill SkinInfoConfig by position, so their order here must follow the order of its fields.
template <class Row>
SkinInfoConfig CopyOf(const Row& row) {
    return {row.Id, row.SkinGet, row.SkinActive, row.SkinIcon, row.SKinTitle};
}

void DestroyChildren(platform::SceneObject& object) {
    for (platform::SceneObject* child : object.children()) platform::Destroy(child);
}

}  // namespace

// The row is copied out of its table, so the caller holds its own values. An unknown kind and an
// id without a row both end at nullopt.
std::optional<SkinInfoConfig> SkinInfoConfig::Of(std::string_view kind, int id) {
    if (kind == SkinManager::kBubble)
        if (const auto* row = SkinInfoBubbleConfig::Get(id)) return CopyOf(*row);
    if (kind == SkinManager::kBg)
        if (const auto* row = SkinInfoBgConfig::Get(id)) return CopyOf(*row);
    return std::nullopt;
}

int SkinInfoConfig::Count(std::string_view kind) {
    if (kind == SkinManager::kBubble) return static_cast<int>(SkinInfoBubbleConfig::Datas().size());
    if (kind == SkinManager::kBg) return static_cast<int>(SkinInfoBgConfig::Datas().size());
    return 0;
}

// Reached from Start and from ChangeData, whichever comes first. setUp_ lets only the first call
// through; a second pass would add another click listener, and one press would then run
// OnUnlockSkin twice.
void PanelSkinSelectViewMgr::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    platform::SceneObject& root = gameObject();
    mBtnUnlock = root.FindInDescendants("Btn_Unlock");
    mCenter = root.FindInDescendants("Center");
    mTitleText = ComponentEx::SeachTrs<LocalizationText>(&root, "Text_Title");
    mBtnUnlockText = ComponentEx::SeachTrs<LocalizationText>(&root, "Text");
    mBtnUNlockNum = ComponentEx::SeachTrs<LocalizationText>(&root, "Text_Num");
    mSelectView = ComponentEx::SeachTrs<platform::RecyclingList>(&root, "SelectView");
    if (auto* button = mBtnUnlock ? mBtnUnlock->GetComponent<platform::Button>() : nullptr)
        button->onClick.AddListener(*this, [this] { OnUnlockSkin(); });
    MsgDispatcher::RegisterMsg(this, MsgName::SELECT_SKINS,
                               [this](const VoidDelegate::Params& args) { OnSelectItem(args); });
    // The object name picks the table, so an object named neither "Bubble" nor "Bg" gets a count
    // of 0 and an empty list.
    mGetConfigCount = SkinInfoConfig::Count(root.name());
    platform::RecyclingList* list = mSelectView.Get();
    if (!list || list->isInitialized()) return;
    // A row of icons, not a pager.
    if (const auto size = list->TemplateSize("SelectItem")) list->SetItemSizes({}, {size->x});
    // Item views are recycled between indexes, so the component is added only when the view lacks
    // one, and Init runs again for the index now shown.
    list->InitListView(mGetConfigCount, [](platform::RecyclingList& control, int index) {
        platform::RecyclingListItem* view = control.NewListItem("SelectItem");
        if (view) ComponentEx::GetOrAddComponent<SkinSelectItem>(&view->gameObject())->Init(control, index);
        return view;
    });
}

// The registered handler captures this, so it has to be cancelled before the object goes away.
void PanelSkinSelectViewMgr::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::SELECT_SKINS);
}

// The message carries [kind, id] and reaches the sub-page of either kind, so one meant for the
// other kind is dropped by comparing it with the object name. Fewer than two arguments are
// ignored.
void PanelSkinSelectViewMgr::OnSelectItem(const VoidDelegate::Params& args) {
    if (args.size() < 2) return;
    const std::string kind = ArgOr<std::string>(args, 0);
    if (kind != gameObject().name()) return;
    mSelectId = ArgOr<int>(args, 1);
    RefreshUI(kind);
}

// Resets the selection to the skin in use, so a preview chosen earlier but not applied is
// forgotten when the sub-page is shown again.
void PanelSkinSelectViewMgr::ChangeData() {
    SetUp();
    mSelectName = gameObject().name();
    mSelectId =
        mSelectName == SkinManager::kBubble ? DataManager::CurSkinBubbleId() : DataManager::CurSkinBgId();
    // Only one bubble preview lives at a time: the other sub-pages' previews go.
    if (platform::SceneObject* parent = gameObject().parent()) {
        // The loop does not skip this sub-page itself. When it is the bubble one, its own preview
        // and button go too, and RefreshUI at the end builds the preview again and turns the
        // button back on.
        for (platform::SceneObject* sibling : parent->children()) {
            if (!sibling->activeSelf() || sibling->name() != SkinManager::kBubble) continue;
            if (platform::SceneObject* button = sibling->FindInDescendants("Btn_Unlock"))
                button->SetActive(false);
            if (platform::SceneObject* center = sibling->FindInDescendants("Center"))
                DestroyChildren(*center);
        }
    }
    if (platform::RecyclingList* list = mSelectView.Get())
        if (platform::RecyclingListItem* shown = list->ShownItemByIndex(mSelectId))
            if (auto* item = shown->GetComponent<SkinSelectItem>()) item->SetIsSelect(true);
    RefreshUI(mSelectName);
}

// Compares the previewed id with the saved one of the same kind; any name other than "Bubble" is
// compared with the background id.
bool PanelSkinSelectViewMgr::IsInUse() const {
    const int current =
        mSelectName == SkinManager::kBubble ? DataManager::CurSkinBubbleId() : DataManager::CurSkinBgId();
    return mSelectId == current;
}

// Redraws everything that depends on kind and mSelectId. Without a row it stops early: curConfig
// is then empty and the title, preview and button stay as they were.
void PanelSkinSelectViewMgr::RefreshUI(const std::string& kind) {
    mSelectName = kind;
    curConfig = SkinInfoConfig::Of(kind, mSelectId);
    if (!curConfig) return;
    if (mTitleText) mTitleText->SetText(curConfig->SKinTitle, {});
    SkinManager& skins = SkinManager::Instance();
    if (platform::SceneObject* center = mCenter.Get()) {
        // A bubble preview is a whole object, destroyed and instantiated anew from its template,
        // for example "skin_2_bubble" for id 2. A background keeps its "Icon" image and only swaps
        // the sprite; a missing sprite leaves the former picture in place.
        if (kind == SkinManager::kBubble) {
            DestroyChildren(*center);
            if (const auto preview = skins.GetCenterObj("skin_" + std::to_string(mSelectId) + "_bubble"))
                platform::Instantiate(*preview, center);
            if (mBtnUnlock) mBtnUnlock->SetActive(true);
        } else if (auto* icon = ComponentEx::SeachTrs<platform::Image>(center, "Icon")) {
            if (auto sprite = skins.GetBgSprite(mSelectId)) icon->SetSprite(std::move(sprite));
        }
    }
    // Back to a plain state with only "Text" visible. Marks left on by the skin shown before, such
    // as "Coin" or "Check", would otherwise stay beside the new ones, since ShowNumber only turns
    // its own mark on.
    if (platform::SceneObject* button = mBtnUnlock.Get())
        for (platform::SceneObject* child : button->children()) child->SetActive(child->name() == "Text");
    if (!skins.SkinLock().IsLocked(kind, mSelectId)) return UseSkin(IsInUse());
    const int need = curConfig->SkinActive;
    // SkinGet tells how the skin is obtained, and the codes must agree with those in TryPay.
    // Diamonds and level show progress: with 40 diamonds and SkinActive 100 the text is "40/100".
    // Coins show the price alone, and any other code shows an empty text and no mark.
    switch (curConfig->SkinGet) {
        case 3:
            ShowNumber(std::to_string(DataManager::GetDiamond()) + "/" + std::to_string(need), "Diamond");
            break;
        case 2:
            ShowNumber(
                std::to_string(CommHttpManager::GetUserInfo().CurrentLevel) + "/" + std::to_string(need),
                "Level");
            break;
        case 1:
            ShowNumber(std::to_string(need), "Coin");
            break;
        default:
            ShowNumber("", nullptr);
    }
}

// The counterpart of UseSkin: each shows one of the two button texts and hides the other. A null
// icon turns no mark on.
void PanelSkinSelectViewMgr::ShowNumber(const std::string& text, const char* icon) {
    if (mBtnUNlockNum) {
        mBtnUNlockNum->SetText(text);
        mBtnUNlockNum->gameObject().SetActive(true);
    }
    if (mBtnUnlockText) mBtnUnlockText->gameObject().SetActive(false);
    if (platform::SceneObject* button = mBtnUnlock.Get()) {
        if (icon)
            if (platform::SceneObject* mark = button->FindInDescendants(icon)) mark->SetActive(true);
        // The new text can change the width of the content, so the layout is rebuilt at once.
        if (auto* rect = button->GetComponent<platform::RectTransform>())
            platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

// OnUnlockSkin also calls this without a RefreshUI before it, so the number is hidden and both
// marks are set here explicitly, on or off.
void PanelSkinSelectViewMgr::UseSkin(bool inUse) {
    if (mBtnUnlockText) {
        mBtnUnlockText->SetText(inUse ? kTextInUse : kTextUse, {});
        mBtnUnlockText->gameObject().SetActive(true);
    }
    if (mBtnUNlockNum) mBtnUNlockNum->gameObject().SetActive(false);
    if (platform::SceneObject* button = mBtnUnlock.Get()) {
        for (const char* mark : {"Select", "Check"})
            if (platform::SceneObject* object = button->FindInDescendants(mark)) object->SetActive(inUse);
    }
}

// Needs a filled curConfig, which OnUnlockSkin checks first. A balance equal to the cost is
// enough. On true the caller goes on to unlock, so a coin or diamond price has already been
// deducted by then.
bool PanelSkinSelectViewMgr::TryPay() {
    const int cost = curConfig->SkinActive;
    switch (curConfig->SkinGet) {
        case 1:
            if (DataManager::GetGold() < cost) {
                DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {true, cost});
                return false;
            }
            DataManager::SaveGold(-cost, "金币解锁皮肤", true);
            return true;
        // A level is only a condition and nothing is deducted. At level 3 with a required level of
        // 10, the dialog receives the 7 levels still to go.
        case 2: {
            const int level = CommHttpManager::GetUserInfo().CurrentLevel;
            if (level >= cost) return true;
            DialogMgr::Instance().ShowDialog(DialogName::DialogSkinLevelTip, {cost - level});
            return false;
        }
        case 3:
            if (DataManager::GetDiamond() < cost) {
                MsgDispatcher::SendMsg(this, MsgName::CHANGE_MAP_TAB, {0});
                return false;
            }
            DataManager::SaveDiamond(-cost, true);
            return true;
        default:
            return false;
    }
}

// Loads the row afresh from the current selection instead of relying on what RefreshUI left
// behind. Payment comes before the unlock, and every refusal returns before any unlock state is
// written.
void PanelSkinSelectViewMgr::OnUnlockSkin() {
    SkinManager& skins = SkinManager::Instance();
    curConfig = SkinInfoConfig::Of(mSelectName, mSelectId);
    // A skin outside the lock lists cannot be unlocked: refused before anything is paid.
    if (!curConfig || !skins.HasSkin(mSelectName, mSelectId)) return;
    if (!skins.SkinLock().IsLocked(mSelectName, mSelectId)) {
        if (IsInUse()) return;
        ChangeSkin();
        return UseSkin(true);
    }
    if (!TryPay()) return;
    skins.UnlockSkin(mSelectName, mSelectId);
    // Sent after the unlock is stored, so a listener that looks for affordable locked skins no
    // longer counts this one.
    MsgDispatcher::SendMsg(this, MsgName::CHECK_CANLOCK_SKIN, {});
    DotManager& dots = DotManager::Instance();
    dots.UserSet("user_skin_bubble", DataManager::CurSkinBubbleId());
    dots.UserSet("user_skin_bg", DataManager::CurSkinBgId());
    dots.sendEvent("skin_unlock", DottingType::Tga,
                   DotManager::EventValues{{"skin_num", mSelectId}, {"skin_type", mSelectName}});
    // The bubble preview is rebuilt just below, so the dialog copies its template, which is the same.
    std::any preview;
    if (mSelectName == SkinManager::kBubble) {
        preview = skins.GetCenterObj("skin_" + std::to_string(mSelectId) + "_bubble");
    } else if (platform::SceneObject* center = mCenter.Get(); center && !center->children().empty()) {
        // A background's preview object survives the redraw below, which only changes its sprite,
        // so the live object is passed. The dialog therefore receives a shared_ptr to a template
        // for a bubble, a plain pointer for a background, or an empty value when there is nothing
        // to show.
        preview = center->children().front();
    }
    DialogMgr::Instance().ShowDialog(DialogName::DialogUnlockSkin,
                                     {LanguageManager::GetStr(curConfig->SKinTitle), preview});
    ChangeSkin();
    // The skin is now unlocked and in use, so this redraw takes the UseSkin branch and replaces
    // the price on the button.
    RefreshUI(mSelectName);
}

// Both callers get here only with a skin that is already unlocked. Indexes with no view on screen
// are skipped; the others are marked as in use or not, which also clears the mark of the skin used
// before.
void PanelSkinSelectViewMgr::ChangeSkin() {
    if (platform::RecyclingList* list = mSelectView.Get()) {
        for (int i = 0; i < list->itemCount(); ++i) {
            platform::RecyclingListItem* shown = list->ShownItemByIndex(i);
            auto* item = shown ? shown->GetComponent<SkinSelectItem>() : nullptr;
            if (!item) continue;
            item->SetIsCurUse(i == mSelectId);
            if (i == mSelectId) item->SetIsUnLock(false);
        }
    }
    SkinManager::Instance().ChangeSkin(mSelectName, mSelectId);
}
