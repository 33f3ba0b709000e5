#pragma once

// Which outside services get an analytics event.
enum class DottingType : int {
    None = 0,      // attribution, then analytics, then Firebase
    Af = 1,        // attribution only
    Tga = 2,       // analytics only
    Firebase = 3,  // Firebase only
    Facebook = 4,  // nobody: the event is discarded
};
