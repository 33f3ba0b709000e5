/*
 * Translates a show style into the tweens that play it and the one whose end finishes the
 * animation. MotionOf is a pure mapping without state: it writes the fades, scales and random
 * slides out directly and builds the slides from an edge through Slide. Nothing is animated here;
 * the caller plays the returned motion.
 */
#include "framework/ui/DialogShowStyle.h"

namespace {

using Part = DialogShowMotion::Part;
using Start = DialogShowMotion::Start;

constexpr float kSlideDistance = 1000;

// A slide from a fixed point never scales, and its own end completes the motion whatever fade or
// spin is added. FromLeftAlpha, for example, gives fade on, spin off and a start at {-1000, 0, 0}.
DialogShowMotion Slide(platform::Vec3 from, bool fade, bool spin) {
    return {fade, false, spin, Start::Fixed, from, Part::Slide};
}

}  // namespace

DialogShowMotion MotionOf(DialogShowStyle style) {
    const platform::Vec3 top{0, kSlideDistance, 0};
    const platform::Vec3 down{0, -kSlideDistance, 0};
    const platform::Vec3 left{-kSlideDistance, 0, 0};
    const platform::Vec3 right{kSlideDistance, 0, 0};
    // There is no default label, so a compiler that checks enum switches can point out a style
    // without a case.
    switch (style) {
        case DialogShowStyle::Normal:
        case DialogShowStyle::Custom:
            // No tween and Part::None: there is no tween end to wait for.
            return {};
        case DialogShowStyle::NormalAlpha:
            return {true, false, false, Start::None, {}, Part::Fade};
        case DialogShowStyle::CenterToBig:
            return {false, true, false, Start::None, {}, Part::Scale};
        case DialogShowStyle::CenterToBigAlpha:
            // Fade and scale both run, but the end of the scale completes the motion.
            return {true, true, false, Start::None, {}, Part::Scale};
        case DialogShowStyle::SomeplaceToBig:
            // The start point stays zero here because slideFrom counts only for Start::Fixed; the
            // player of the motion picks the random one.
            return {false, true, false, Start::Random, {}, Part::Slide};
        case DialogShowStyle::SomeplaceToBigAlpha:
            return {true, true, false, Start::Random, {}, Part::Slide};
        case DialogShowStyle::CenterToBigRotate:
            return {false, true, true, Start::None, {}, Part::Scale};
        case DialogShowStyle::CenterToBigRotateAlpha:
            return {true, true, true, Start::None, {}, Part::Scale};
        case DialogShowStyle::FromTop:
            return Slide(top, false, false);
        case DialogShowStyle::FromTopAlpha:
            return Slide(top, true, false);
        case DialogShowStyle::FromDown:
            return Slide(down, false, false);
        case DialogShowStyle::FromDownAlpha:
            return Slide(down, true, false);
        case DialogShowStyle::FromLeft:
            return Slide(left, false, false);
        case DialogShowStyle::FromLeftAlpha:
            return Slide(left, true, false);
        case DialogShowStyle::FromRight:
            return Slide(right, false, false);
        case DialogShowStyle::FromRightAlpha:
            return Slide(right, true, false);
        case DialogShowStyle::FromTopRotate:
        case DialogShowStyle::FromTopRotateAlpha:
            return Slide(top, true, true);
        case DialogShowStyle::FromDownRotate:
        case DialogShowStyle::FromDownRotateAlpha:
            return Slide(down, true, true);
        case DialogShowStyle::FromLeftRotate:
            return Slide(left, false, true);
        case DialogShowStyle::FromLeftRotateAlpha:
            return Slide(left, true, true);
        case DialogShowStyle::FromRightRotate:
            return Slide(right, false, true);
        case DialogShowStyle::FromRightRotateAlpha:
            return Slide(right, true, true);
    }
    // Reached only by a number cast to the enum outside its named values, such as 25; it gets no
    // motion.
    return {};
}
