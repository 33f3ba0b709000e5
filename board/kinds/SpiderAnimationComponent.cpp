/*
 * Moves the spider's bubble to a new cell on a drawn thread, and lets the spider fall when it
 * dies. The idle call comes first: it takes the body effect and finds the board, animator and
 * physics body that the other steps use. For a climb the bubble hangs under a helper root placed
 * on the target cell, and it returns to the root's parent at the end. Death detaches the body
 * effect from the bubble, so that it can fall by itself.
 */
#include "board/kinds/SpiderAnimationComponent.h"

#include <functional>

#include "board/EffectList.h"
#include "board/GameLayout.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/bubble/Bubble.h"
#include "board/effects/EffectController.h"
#include "board/kinds/KindSupport.h"
#include "platform/loop/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kCobwebScale = 0.45f;
constexpr float kStayDistance = 0.01f;
constexpr float kTurnSeconds = 0.2f;
constexpr float kFallMass = 1.5f;
constexpr float kFallUp = 250;
constexpr double kFallSeconds = 1.5;
}  // namespace

SpiderAnimationComponent::~SpiderAnimationComponent() {
    // The root is a scene object of its own and would stay behind in the scene without this.
    DropRoot();
}

void SpiderAnimationComponent::PlayState(std::string_view state) {
    if (mAnimator) mAnimator->Play(state);
}

// Turns board-local points into world points by adding the board's local position; without a board
// the offset is zero.
platform::Vec3 SpiderAnimationComponent::BoardOffset() const {
    return bubbleBoard ? bubbleBoard->transform().localPosition() : platform::Vec3{};
}

void SpiderAnimationComponent::PlayIdleAnimation(EffectDef def) {
    if (!bubble) return;
    Return(bodyEff);
    bodyEff = Take(def, bubble->ShowingPart(), EffectScale());
    if (!bodyEff) return;
    bodyEff->transform().SetLocalEulerAngles({});
    EffectController::Of(*bodyEff).Play();
    bubbleBoard = kinds::PlayedBoard();
    // The animator belongs to the body effect just taken, so it is looked up again whenever that
    // effect is replaced.
    mAnimator = bodyEff->GetComponentInChildren<platform::Animator>(true);
    Rigidbody2D = bodyEff->GetOrAddComponent<platform::Rigidbody2D>();
    // A static body keeps the spider on its bubble; Die makes it dynamic to let it fall.
    Rigidbody2D->SetBodyType(platform::RigidbodyType2D::Static);
    PlayState(EFF_ZhiZhu_Idle);
}

void SpiderAnimationComponent::DrawThread(platform::Vec3 from, platform::Vec3 to) {
    platform::SceneObject* line = spinEff ? spinEff->Find("Line") : nullptr;
    auto* renderer = line ? line->GetComponent<platform::LineRenderer>() : nullptr;
    if (!renderer) return;
    // Both end points are given in world space, so the line must not add its own transform to
    // them.
    renderer->SetUseWorldSpace(true);
    renderer->SetPositions({from, to});
}

void SpiderAnimationComponent::PlayAbilityAnimation(const Params& param) {
    // A short list, or an element 1 that is not a Vec2, ends the call before anything moves, and
    // the callback does not run.
    if (!bubble || param.size() < 4) return;
    const auto* cell = std::any_cast<platform::Vec2>(&param[1]);
    const auto* callback = std::any_cast<std::function<void()>>(&param[3]);
    if (!cell) return;
    // Copied, because the move ends after this call has returned and the list may be gone by then.
    // An element of another type counts as no callback.
    const std::function<void()> done = callback ? *callback : nullptr;
    const platform::Vec3 p =
        GlobalData::GetMapLocalPosition(static_cast<int>(cell->x), static_cast<int>(cell->y));
    const platform::Vec3 w = p + BoardOffset();
    const platform::Vec3 b = bubble->transform().position();
    const bool stays = w.x - b.x < kStayDistance && w.y - b.y < kStayDistance;
    if (!stays) PlayState(EFF_ZhiZhu_YiDong);

    platform::SceneObject* boardObject = bubbleBoard ? &bubbleBoard->gameObject() : nullptr;
    // The root is made once and reused by later climbs; only DropRoot removes it.
    if (!emptyBubble) emptyBubble = platform::SceneObject::Create("SpiderRoot", boardObject);
    // The root must be on the target before the bubble is hung under it: the tween below moves the
    // bubble to local zero, which is then the new cell.
    emptyBubble->transform().SetPosition(w);
    bubble->gameObject().SetParent(emptyBubble.Get(), true);

    Return(spinEff);
    spinEff = Take(EffectDef::EFF_ZhiZhu_ZhuSi, emptyBubble.Get(), EffectScale());
    if (spinEff) {
        spinEff->transform().SetPosition(b);
        EffectController::Of(*spinEff).Play(duration);
        // A bubble that stays where it is shows no thread and gets no web.
        if (platform::SceneObject* line = spinEff->Find("Line")) line->SetActive(!stays);
        if (!stays) {
            DrawThread(b, w);
            PlayCobwebAnim(duration, p);
        }
    }

    Bubble& moved = *bubble;
    // The move starts after 0.2 s and takes 0.45 s, so it ends 0.65 s after the call.
    platform::Tween::LocalMove(moved.transform(), {}, duration)
        .SetDelay(delay)
        .OnUpdate(WhileAlive([this, p] { DrawThread(bubble->transform().position(), p + BoardOffset()); }))
        .OnComplete([this, life = Life(), &moved, done] {
            // The component may be gone when the tween ends. Its members and the bubble are
            // touched only while it lives, but the callback runs either way.
            if (life.lock()) {
                moved.SetOrder(GameLayout::Ins().BubbleLayout1);
                // The bubble leaves the root here, so the next climb can move the root without
                // dragging the bubble along.
                if (emptyBubble) moved.gameObject().SetParent(emptyBubble->parent(), true);
                Return(spinEff);
                PlayState(EFF_ZhiZhu_Idle);
                Return(webEff);
                moved.SetOrder(GameLayout::Ins().BubbleLayout1);
            }
            if (done) done();
        });
}

void SpiderAnimationComponent::PlayCobwebAnim(float seconds, platform::Vec3 p) {
    if (!emptyBubble) return;
    Return(webEff);
    webEff = Take(EffectDef::EFF_ZhiZhu_ZhuWang, emptyBubble.Get(), kCobwebScale);
    if (!webEff) return;
    webEff->transform().SetPosition(p + BoardOffset());
    // The web lasts for the wait and the move together, 0.45 + 0.2 = 0.65 s, and then hands itself
    // back. The end of the move also returns it, whichever comes first.
    EffectController::Of(*webEff).Play(seconds + delay, WhileAlive([this] { Return(webEff); }));
}

void SpiderAnimationComponent::PlayDestroyAnimation() {
    if (!bodyEff || !bubble) return;
    // Hides the bubble picture inside the effect, so that only the spider is seen falling.
    if (platform::SceneObject* body = bodyEff->Find("Bubble")) body->SetActive(false);
    // Under the board, the falling body no longer follows the bubble.
    bodyEff->SetParent(bubbleBoard ? &bubbleBoard->gameObject() : nullptr, true);
    RunOnBubble(Die());
}

platform::Routine SpiderAnimationComponent::Die() {
    PlayState(EFF_ZhiZhu_SiWang);
    EffectController::Of(*bodyEff).SetLayer(GameLayout::Ins().BubbleLayout3);
    // One random number sets both the sideways push and the turn: 40 pushes right and turns by
    // -180 degrees, -40 pushes left and turns by 180.
    const float r = platform::Engine::Current().random().Range(-100.0f, 100.0f);
    platform::Tween::Rotate(bodyEff->transform(), {0, 0, r > 0 ? -180.0f : 180.0f}, kTurnSeconds);
    if (Rigidbody2D) {
        // A static body takes no force, so the switch to dynamic comes before the push.
        Rigidbody2D->SetBodyType(platform::RigidbodyType2D::Dynamic);
        Rigidbody2D->SetMass(kFallMass);
        Rigidbody2D->AddForce({r, kFallUp});
    }
    co_await platform::Seconds{kFallSeconds};
    // The body is kept for the 1.5 s of the fall and then handed back.
    Return(bodyEff);
}

void SpiderAnimationComponent::DropRoot() {
    if (!emptyBubble) return;
    // A bubble recycled mid-climb still hangs under the root: it must not go with it.
    if (bubble && bubble->gameObject().IsDescendantOf(emptyBubble.Get()))
        bubble->gameObject().SetParent(emptyBubble->parent(), true);
    platform::Destroy(emptyBubble.Get());
    // Clearing the reference makes a second call do nothing and lets the next climb create a new
    // root.
    emptyBubble.Reset();
}

void SpiderAnimationComponent::Destory() {
    // A spider that fell with its bubble instead of dying still sits on the holder, which is reused.
    Return(bodyEff);
    // Thread and web hang under the root, so they go back before the root is destroyed.
    Return(spinEff);
    Return(webEff);
    DropRoot();
}
