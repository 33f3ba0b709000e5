#pragma once

#include <string>

#include "platform/data/FieldCopyable.h"
#include "platform/scene/Ref.h"

namespace platform {
class Image;
class RecyclingList;
class SceneObject;
}  // namespace platform

// One skin in a sub-page's list: its icon, lock badge, in-use mark and selection frame. Its kind is the
// name of its list's parent, its id its list index.
class SkinSelectItem : public platform::Copyable<SkinSelectItem> {
  public:
    platform::Ref<platform::Image> mIcon;
    platform::Ref<platform::SceneObject> mLock, mLock1, mCurUse, mSelect;
    platform::Ref<platform::RecyclingList> mListView2;
    int mID = 0;
    int mSelectID = -1;
    std::string mParentName;

    void Init(platform::RecyclingList& list, int id);
    void OnClick();

    // True means locked: the lock badge shows.
    bool IsUnLock() const { return isUnLock_; }
    void SetIsUnLock(bool locked);
    bool IsCurUse() const { return isCurUse_; }
    void SetIsCurUse(bool inUse);
    bool IsSelect() const { return isSelect_; }
    void SetIsSelect(bool selected);

  private:
    bool isUnLock_ = false, isCurUse_ = false, isSelect_ = false;
    bool clickBound_ = false;
};
