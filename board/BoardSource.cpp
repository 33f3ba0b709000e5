/*
 * Keeps one process-wide table of callbacks through which the board asks other subsystems for
 * data. The table starts with a working default in each member; installers overwrite members
 * through Members(), and readers call through Current(), which returns the same object, so a
 * change shows at the next call. Set() replaces the table after filling its gaps.
 */
#include "board/BoardSource.h"

#include <utility>

namespace {

// A fresh install: no saved record, no skin sprites, no daily challenge or tutorial running.
BoardSource FreshInstall() {
    BoardSource source;
    // The explicit reference return type matters: a deduced one would return a copy, and the
    // caller's reference would dangle.
    source.GetUserInfo = []() -> const UserNetInfo& {
        static const UserNetInfo record;
        return record;
    };
    source.GetBubbleSprite = [](std::string_view, std::string_view) { return platform::SpritePtr(); };
    source.GetChosenSkinSprite = [](std::string_view) { return platform::SpritePtr(); };
    source.GetIcon = [](std::string_view) { return platform::SpritePtr(); };
    source.IsAutoChanllenge = [] { return false; };
    source.CurrentGuideType = [] { return std::optional<int>(); };
    source.IsGuideDialogShow = [] { return false; };
    source.IsChallengedGoldLevel = [] { return false; };
    source.CountEliminatedBubble = [](int) {};
    return source;
}

template <class F>
void FillEmpty(F& member, const F& fallback) {
    if (!member) member = fallback;
}

BoardSource& Stored() {
    static BoardSource source = FreshInstall();
    return source;
}

}  // namespace

const BoardSource& BoardSource::Current() {
    return Stored();
}

BoardSource& BoardSource::Members() {
    return Stored();
}

void BoardSource::Set(BoardSource source) {
    // A member added to BoardSource needs a default in FreshInstall and a line here; called while
    // empty, it would throw std::bad_function_call.
    const BoardSource fresh = FreshInstall();
    FillEmpty(source.GetUserInfo, fresh.GetUserInfo);
    FillEmpty(source.GetBubbleSprite, fresh.GetBubbleSprite);
    FillEmpty(source.GetChosenSkinSprite, fresh.GetChosenSkinSprite);
    FillEmpty(source.GetIcon, fresh.GetIcon);
    FillEmpty(source.IsAutoChanllenge, fresh.IsAutoChanllenge);
    FillEmpty(source.CurrentGuideType, fresh.CurrentGuideType);
    FillEmpty(source.IsGuideDialogShow, fresh.IsGuideDialogShow);
    FillEmpty(source.IsChallengedGoldLevel, fresh.IsChallengedGoldLevel);
    FillEmpty(source.CountEliminatedBubble, fresh.CountEliminatedBubble);
    Stored() = std::move(source);
}
