/*
 * Fills one list row with a skin and handles its click. Init finds the child objects, takes the
 * kind from the name of the list's parent, then sets the lock badge, in-use mark and icon from
 * SkinManager and DataManager. A click moves the selection frame to this row and passes kind and
 * id to SkinManager. The setters store their state even when the child object is absent.
 */
#include "shop/skin/SkinSelectItem.h"

#include "data/player/DataManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "shop/skin/SkinManager.h"

void SkinSelectItem::Init(platform::RecyclingList& list, int id) {
    platform::SceneObject& root = gameObject();
    if (platform::SceneObject* icon = root.FindInDescendants("Icon"))
        mIcon = icon->GetComponent<platform::Image>();
    mLock = root.FindInDescendants("Lock");
    mLock1 = root.FindInDescendants("Lock1");
    mCurUse = root.FindInDescendants("CurUse");
    mSelect = root.FindInDescendants("Select");
    // Init may run again on the same row; the flag keeps a click from being handled twice.
    if (auto* button = root.GetComponent<platform::Button>(); button && !clickBound_) {
        clickBound_ = true;
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
    mListView2 = &list;
    mID = id;
    const platform::SceneObject* parent = list.gameObject().parent();
    mParentName = parent ? parent->name() : std::string();
    // Clears an earlier in-use mark, since a parent name of neither kind sets none below.
    SetIsCurUse(false);
    SkinManager& skins = SkinManager::Instance();
    platform::SpritePtr icon;
    if (mParentName == SkinManager::kBubble) {
        SetIsUnLock(skins.SkinLock().IsLocked(SkinManager::kBubble, id));
        SetIsCurUse(id == DataManager::CurSkinBubbleId());
        icon = skins.GetSmallSprite(std::to_string(id));
    } else if (mParentName == SkinManager::kBg) {
        SetIsUnLock(skins.SkinLock().IsLocked(SkinManager::kBg, id));
        SetIsCurUse(id == DataManager::CurSkinBgId());
        icon = skins.GetBgSprite(id);
    }
    // Without a sprite the row keeps the icon it had.
    if (mIcon && icon) mIcon->SetSprite(std::move(icon));
    SetIsSelect(IsCurUse());
}

void SkinSelectItem::OnClick() {
    if (platform::RecyclingList* list = mListView2.Get()) {
        // This row is cleared along with the others, so it has to be selected after the loop.
        for (int i = 0; i < list->itemCount(); ++i)
            if (platform::RecyclingListItem* shown = list->ShownItemByIndex(i))
                if (auto* item = shown->GetComponent<SkinSelectItem>()) item->SetIsSelect(false);
    }
    SetIsSelect(true);
    SkinManager::Instance().SelectSkin(mParentName, mID);
}

void SkinSelectItem::SetIsUnLock(bool locked) {
    isUnLock_ = locked;
    // Only Lock1 serves as the badge; Lock is hidden whether the skin is locked or not.
    if (mLock) mLock->SetActive(false);
    if (mLock1) mLock1->SetActive(locked);
}

void SkinSelectItem::SetIsCurUse(bool inUse) {
    isCurUse_ = inUse;
    if (mCurUse) mCurUse->SetActive(inUse);
}

void SkinSelectItem::SetIsSelect(bool selected) {
    isSelect_ = selected;
    // Deselecting leaves mSelectID at the last id selected.
    if (selected) mSelectID = mID;
    if (mSelect) mSelect->SetActive(selected);
}
