#pragma once

#include "framework/ui/DynamicLoad.h"
#include "platform/scene/Ref.h"

namespace platform {
class Component;
class SceneObject;
class Text;
}  // namespace platform

// The views of a coin or diamond flight: the parent the flying icons go under, the icon and arrival
// effect templates, the balance image they fly to and the balance text that counts up.
struct CurrencyFlightViews {
    platform::Ref<platform::SceneObject> flys, flyTemplate, effectTemplate, target;
    platform::Ref<platform::Text> total;
};

enum class FlightCurrency { Gold, Diamond };

// A grant of `amount` coins or diamonds shown as up to ten icons flying to the balance and the balance
// counting up to the new total. Start it just before the grant is stored: the count starts from the
// balance at the call and ends at the balance half a second later. With `announce` the new balance is
// sent as the currency's change message as the icons set off. Everything runs on timers and tweens
// bound to `owner`, so the flight ends with it.
namespace CurrencyFlight {
inline constexpr double kStartDelay = 0.5;
inline constexpr double kCounterDelay = 0.5;
inline constexpr float kCounterSeconds = 1;
inline constexpr int kCounterJumpAbove = 10000;  // larger balances jump to the new total
inline constexpr int kMaxFlyingIcons = 10;
inline constexpr float kFlySeconds = 0.8f;
inline constexpr double kFlyStagger = 0.1;

void Start(const platform::Component& owner, const CurrencyFlightViews& views, FlightCurrency currency,
           int amount, bool announce);
// Removes the icons and arrival effects an earlier flight left behind.
void Clear(const CurrencyFlightViews& views);

// A view that shows both flights names its views as the templates do: trs_flys, trs_fly_Gold,
// trs_fly_Diamond, trs_eff_Gold, trs_eff_Diamond, Img_Gold, Img_Diamond, Text_Gold, Text_Diamond.
// Binds those members but the texts, which such views bind among their own.
template <class View>
void BindViews(DynamicLoad& load, View& view) {
    load.Field(view.trs_flys, "trs_flys");
    load.Field(view.trs_fly_Gold, "trs_fly_Gold");
    load.Field(view.trs_fly_Diamond, "trs_fly_Diamond");
    load.Field(view.trs_eff_Gold, "trs_eff_Gold");
    load.Field(view.trs_eff_Diamond, "trs_eff_Diamond");
    load.Field(view.Img_Gold, "Img_Gold");
    load.Field(view.Img_Diamond, "Img_Diamond");
}
// The gold or the diamond set of such a view.
template <class View>
CurrencyFlightViews ViewsOf(const View& view, FlightCurrency currency) {
    const bool gold = currency == FlightCurrency::Gold;
    return {view.trs_flys, gold ? view.trs_fly_Gold : view.trs_fly_Diamond,
            gold ? view.trs_eff_Gold : view.trs_eff_Diamond, gold ? view.Img_Gold : view.Img_Diamond,
            gold ? view.Text_Gold : view.Text_Diamond};
}
}  // namespace CurrencyFlight
