#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "meta/MapListView.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

// The home's level list by itself, for a player at level 30 who passed the levels before it with one
// to three stars; the current card has come to the centre by the time of the picture.
const GalleryRegistrar kLevelList(
    "MapListView",
    [] {
        UserNetInfo& user = CommHttpManager::GetUserInfo();
        user.CurrentLevel = 30;
        user.Levels.clear();
        for (int level = 1; level < user.CurrentLevel; ++level)
            user.Levels.push_back({level, 1 + level % 3, 1000});
        CommHttpManager::SaveUserInfo(user, false);
        platform::SceneObject* canvas = platform::Engine::Current().scene().Find("Canvas");
        MapListView* view = canvas ? MapListView::Create(*canvas) : nullptr;
        if (!view) return false;
        view->InitMapListView(24);
        return view->list()->isInitialized();
    },
    150);

}  // namespace
