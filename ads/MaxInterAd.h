#pragma once

#include <functional>

#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

// MAX's interstitials. Until its unit pool lands, the ad network stand-in of the platform serves
// them, and no unit reports a revenue.
class MaxInterAd : public Singleton<MaxInterAd> {
  public:
    // Shows an interstitial; `callback` (when given) runs exactly once: true after it closed, false
    // at once when none was ready.
    void ShowInterstitial(InterLocation location, std::function<void(bool)> callback);
    // The highest revenue among the ready units, US dollars; 0 with none.
    double CurrentHeightRevenue() const { return 0; }
};
