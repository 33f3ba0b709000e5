#pragma once

#include "platform/data/FieldCopyable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The home screen's test panel: two buttons that play the test placements' ads through the ad
// layer's gated entries. Hidden from its creation until the debug option "IsShow" shows it.
class MapGm : public platform::FieldCopyable<MapGm, platform::Component> {
  public:
    // The panel of the home on screen, none without one.
    static inline platform::Ref<MapGm> Ins;

    void Show();
    void Hide();
    // A rewarded video of the test placement (shown only while ads are on), no reward handled.
    void PlayRV();
    // An interstitial of the test placement, subject to the pacing, no continuation.
    void PlayInter();

  protected:
    void Awake() override;
};
