/*
 * Shows the level score as a filling bar and sends a star flying to each target the score reaches.
 * Update moves the bar and launches stars; a star's toggle turns on only when it lands, so
 * scoreLevel records the launches in the meantime. Flying copies are tracked in a list that
 * ClearFlights empties, while Reset returns the bar and toggles to their starting state.
 */
#include "screens/StarBar.h"

#include <algorithm>

#include "framework/audio/AudioManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/ui/TweenAlpha.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

using platform::SceneObject;

namespace {

constexpr float kFillSeconds = 0.7f;

}  // namespace

void StarBar::Update(int score, int maxScore, const std::array<int, 3>& targets,
                     const platform::Living& owner) {
    ComponentEx::SetActive(img_flyStar, false);
    const std::array<platform::Toggle*, 3> toggles{StarTarget1.Get(), StarTarget2.Get(), StarTarget3.Get()};
    for (int i = 0; i < 3; ++i) {
        const bool off = toggles[i] && !toggles[i]->isOn();
        // Stars launch strictly in order, each once. With targets 100, 200 and 300, a score of 250
        // launches stars 0 and 1 in one call and leaves scoreLevel at 2; a repeat call during the
        // flights launches nothing.
        if (score >= targets[i] && off && scoreLevel == i) {
            scoreLevel = i + 1;
            FlyStar(i, owner);
        }
    }
    if (!Slider_v) return;
    // The old fill is stopped first so that two tweens don't drive the bar together.
    fillTween_.Kill();
    // A maximum of 0 or less shows a full bar and avoids the division; 150 of 200 gives 0.75.
    const float fill = maxScore > 0 ? static_cast<float>(score) / maxScore : 1.f;
    const platform::Ref<platform::Image> bar = Slider_v;
    fillTween_ = platform::Tween::To<float>(
        *bar, [bar] { return bar ? bar->fillAmount() : 0.f; },
        [bar](float v) {
            if (bar) bar->SetFillAmount(std::clamp(v, 0.f, 1.f));
        },
        std::clamp(fill, 0.f, 1.f), kFillSeconds);
}

// Leaves stars in flight alone; ClearFlights removes those.
void StarBar::Reset() {
    for (platform::Toggle* toggle : {StarTarget1.Get(), StarTarget2.Get(), StarTarget3.Get()}) {
        if (toggle) toggle->SetIsOn(false);
    }
    for (const auto* glow :
         {&EFF_Battle_star_position1, &EFF_Battle_star_position2, &EFF_Battle_star_position3})
        ComponentEx::SetActive(*glow, false);
    fillTween_.Kill();
    if (Slider_v) Slider_v->SetFillAmount(0);
    scoreLevel = 0;
}

// The copy grows from nothing to triple size, waits half a second, then shrinks to normal size
// while moving to its toggle.
void StarBar::FlyStar(int index, const platform::Living& owner) {
    if (!img_flyStar) return;
    AudioManager::Instance().PlaySounds("star", false, 0.4f);
    SceneObject* copy = platform::Instantiate(*img_flyStar, img_flyStar->parent());
    const platform::Ref<SceneObject> star(copy);
    stars.push_back(star);
    copy->SetActive(true);
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalScale(0);
    const std::array<platform::Toggle*, 3> toggles{StarTarget1.Get(), StarTarget2.Get(), StarTarget3.Get()};
    const std::array<SceneObject*, 3> glows{EFF_Battle_star_position1.Get(), EFF_Battle_star_position2.Get(),
                                            EFF_Battle_star_position3.Get()};
    const platform::Ref<platform::Toggle> toggle(toggles[index]);
    const platform::Ref<SceneObject> glow(glows[index]);
    // Only the address is kept, so the owner must still exist when the growth ends and the timer
    // is tied to it.
    const platform::Living* anchor = &owner;
    platform::Tween::Scale(copy->transform(), 3, kFlightSeconds + 0.3f)
        .OnComplete([this, anchor, star, toggle, glow] {
            platform::Engine::Current().timers().After(0.5, *anchor, [this, star, toggle, glow] {
                // The star may have been removed by ClearFlights during the wait.
                if (!star || !toggle) return;
                platform::Tween::Scale(star->transform(), 1, kFlightSeconds);
                platform::Tween::Move(star->transform(), toggle->transform().position(), kFlightSeconds)
                    .OnComplete([this, star, toggle, glow] {
                        if (toggle) toggle->SetIsOn(true);
                        if (glow) {
                            glow->SetActive(true);
                            // The glow flashes and fades (its look is the template's), so no ring stays.
                            if (auto* fade = glow->GetComponent<TweenAlpha>()) fade->PlayForward();
                        }
                        std::erase(stars, star);
                        if (star) platform::Destroy(star.Get());
                    });
            });
        });
}

void StarBar::ClearFlights() {
    for (const auto& star : stars) {
        if (!star) continue;
        // Tweens are killed before the star is destroyed, so none goes on driving it.
        platform::Tween::KillTweensOf(*star);
        platform::Destroy(star.Get());
    }
    stars.clear();
}
