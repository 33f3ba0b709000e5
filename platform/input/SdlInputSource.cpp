/*
 * Translates SDL events into InputEvents. Poll empties SDL's queue once per call, maps window
 * coordinates through toScreen_ and drops the keys and buttons that have no counterpart here.
 * WaitForInput blocks on the same queue without taking anything from it, so the event that ends a
 * wait is delivered by the next Poll.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

// Keys that map to Unknown are dropped by Poll, so a new key needs a case here as well as an entry
// in Key.
Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        // Android's back button arrives as this key code.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F12:
            return Key::F12;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::Unknown;
    }
}

// Leaves `out` unset on false, so callers must test the result before using it. Extra mouse
// buttons end up there.
bool ToButton(Uint8 button, PointerButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            out = PointerButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = PointerButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = PointerButton::Middle;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Converts seconds to whole milliseconds, with a minimum of 1 so that a tiny wait still blocks:
// 0.25 gives 250, while 0.0004 would be cut to 0 and becomes 1. The result is true even after a
// timeout, because the time has then been spent and Input must not sleep again.
bool SdlInputSource::WaitForInput(double seconds) {
    // Leaves the event queued for the next poll.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
    return true;
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    // Takes everything that is waiting, so a press and its release can land in the same frame.
    while (SDL_PollEvent(&e)) {
        PointerButton button;
        switch (e.type) {
            case SDL_MOUSEMOTION:
                out.push_back(InputEvent::Move(toScreen_(e.motion.x, e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ToButton(e.button.button, button))
                    out.push_back(InputEvent::Down(toScreen_(e.button.x, e.button.y), button));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ToButton(e.button.button, button))
                    out.push_back(InputEvent::Up(toScreen_(e.button.x, e.button.y), button));
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                // The position comes from the mouse state at polling time, not from the wheel
                // event.
                SDL_GetMouseState(&x, &y);
                // SDL reports reversed values under natural scrolling; multiplying by -1 restores
                // the usual direction.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                out.push_back(
                    InputEvent::Wheel(toScreen_(x, y), Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip));
                break;
            }
            case SDL_KEYDOWN: {
                // Uses the key code, which follows the keyboard layout, not the physical position.
                const Key key = ToKey(e.key.keysym.sym);
                // A held back key goes back once; a held backspace keeps deleting.
                if (key != Key::Unknown && !(e.key.repeat && key == Key::Escape))
                    out.push_back(InputEvent::KeyPress(key));
                break;
            }
            case SDL_KEYUP:
                if (ToKey(e.key.keysym.sym) != Key::Unknown)
                    out.push_back(InputEvent::KeyRelease(ToKey(e.key.keysym.sym)));
                break;
            case SDL_TEXTINPUT:
                // Typed characters come from here, separately from key presses, so layouts and
                // input methods are respected.
                out.push_back(InputEvent::Typed(e.text.text));
                break;
            case SDL_WINDOWEVENT:
                // Other window events, such as moves and resizes, are ignored.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    out.push_back(InputEvent::FocusChange(true));
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    out.push_back(InputEvent::FocusChange(false));
                break;
            case SDL_QUIT:
                out.push_back(InputEvent::QuitRequest());
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
