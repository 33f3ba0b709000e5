#pragma once

#include <cstdint>

#include "platform/core/Vec.h"

// The open animations of dialogs; a close plays the open animation backwards.
enum class DialogShowStyle : int32_t {
    Normal = 0,
    NormalAlpha,
    CenterToBig,
    CenterToBigAlpha,
    SomeplaceToBig,
    SomeplaceToBigAlpha,
    CenterToBigRotate,
    CenterToBigRotateAlpha,
    FromTop,
    FromTopAlpha,
    FromDown,
    FromDownAlpha,
    FromLeft,
    FromLeftAlpha,
    FromRight,
    FromRightAlpha,
    FromTopRotate,
    FromTopRotateAlpha,
    FromDownRotate,
    FromDownRotateAlpha,
    FromLeftRotate,
    FromLeftRotateAlpha,
    FromRightRotate,
    FromRightRotateAlpha,
    Custom,
};

inline constexpr int kDialogShowStyleCount = 25;

// The tweens a style is made of, and which one's end completes the animation.
struct DialogShowMotion {
    enum class Part { None, Fade, Scale, Slide };
    enum class Start { None, Fixed, Random };

    bool fade = false;
    bool scale = false;
    bool spin = false;
    Start slide = Start::None;
    platform::Vec3 slideFrom;  // for Start::Fixed
    Part completes = Part::None;
};

// The motion of a style; Normal and Custom have none (Custom plays the dialog's animator).
DialogShowMotion MotionOf(DialogShowStyle style);
