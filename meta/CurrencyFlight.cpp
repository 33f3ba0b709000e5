/*
 * Plays a grant as a chain of delayed steps: note the old balance, wait, read the new one, then
 * run the counter and the icons side by side. Start puts the icons under flys and FlyIcon walks
 * those children by index, so icons left from an earlier flight would fly again unless Clear ran
 * first. The timer lambdas hold the owner by reference, which relies on their being bound to it.
 */
#include "meta/CurrencyFlight.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/StringAddUnit.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {

int Balance(FlightCurrency currency) {
    return currency == FlightCurrency::Gold ? DataManager::GetGold() : DataManager::GetDiamond();
}

void RemoveChildren(platform::SceneObject* parent, const platform::SceneObject* keep = nullptr) {
    if (!parent) return;
    for (platform::SceneObject* child : parent->children())
        if (child != keep) platform::Destroy(child);
}

void CountUp(const platform::Component& owner, const platform::Ref<platform::Text>& text, int from, int to) {
    if (!text) return;
    // The limit itself still counts up: 10000 runs, 10001 jumps.
    if (from > CurrencyFlight::kCounterJumpAbove) {
        text->SetText(StringAddUnit::AddUnit(to));
        return;
    }
    // Shared because the getter and the setter both outlive this call and must see the same value.
    auto shown = std::make_shared<int>(from);
    platform::Tween::To<int>(
        *text, [shown] { return *shown; },
        [shown, text](int value) {
            *shown = value;
            if (text) text->SetText(std::to_string(value));
        },
        to, CurrencyFlight::kCounterSeconds)
        .BindTo(owner)
        .OnComplete([text, to] {
            if (text) text->SetText(StringAddUnit::AddUnit(to));
        });
}

// Sends the icons off one after the other; each one that lands leaves an arrival effect.
void FlyIcon(const platform::Component& owner, const CurrencyFlightViews& views, size_t index) {
    if (!views.flys || index >= views.flys->childCount()) return;
    platform::SceneObject* child = views.flys->GetChild(index);
    child->SetActive(true);
    platform::Ref<platform::SceneObject> flown = child;
    // Without a target the icon stays where it is for the flight time, and is then hidden like the
    // others.
    const platform::Vec3 end =
        views.target ? views.target->transform().position() : child->transform().position();
    platform::Tween::Move(child->transform(), end, CurrencyFlight::kFlySeconds)
        .BindTo(owner)
        .OnComplete([flown, effect = views.effectTemplate] {
            if (flown) flown->SetActive(false);
            if (!effect) return;
            platform::Instantiate(*effect, effect->parent())->SetActive(true);
        });
    // Icon i sets off i times 0.1 s after the first, so the last of ten starts at 0.9 s and lands
    // at 1.7 s. The chain stops when the index reaches the child count.
    platform::Engine::Current().timers().After(CurrencyFlight::kFlyStagger, owner,
                                               [&owner, views, index] { FlyIcon(owner, views, index + 1); });
}

}  // namespace

void CurrencyFlight::Start(const platform::Component& owner, const CurrencyFlightViews& views,
                           FlightCurrency currency, int amount, bool announce) {
    // Read now because the caller stores the grant after this call; read later, it would equal the
    // new balance and nothing would count up.
    const int old = Balance(currency);
    platform::Engine::Current().timers().After(
        kStartDelay, owner, [&owner, views, currency, amount, announce, old] {
            const int now = Balance(currency);
            if (announce)
                MsgDispatcher::SendMsg(
                    nullptr,
                    currency == FlightCurrency::Gold ? MsgName::MSG_CHANGE_GOLD : MsgName::MSG_CHANGE_DIAMOND,
                    {now});
            if (views.flys) {
                views.flys->SetActive(true);
                // An amount of 3 gives 3 icons, 25 gives 10, and zero or less gives none.
                const int n = std::min(amount, kMaxFlyingIcons);
                for (int i = 0; views.flyTemplate && i < n; ++i)
                    platform::Instantiate(*views.flyTemplate, views.flys.Get());
            }
            platform::Engine::Current().timers().After(
                kCounterDelay, owner,
                [&owner, text = views.total, old, now] { CountUp(owner, text, old, now); });
            FlyIcon(owner, views, 0);
        });
}

void CurrencyFlight::Clear(const CurrencyFlightViews& views) {
    RemoveChildren(views.flys.Get());
    // Arrival effects are made beside their template, so the template itself has to be spared.
    if (views.effectTemplate) RemoveChildren(views.effectTemplate->parent(), views.effectTemplate.Get());
}
