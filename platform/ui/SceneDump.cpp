/*
 * Walks a tree of scene objects depth first and appends one line of text for each to a single
 * string that is passed down the recursion. Both entry points force the canvases up to date before
 * any bounds are read, then start the walk at depth 0. For each enabled component a chain of type
 * tests picks a short phrase, and a component with no phrase leaves no trace in the line.
 */
#include "platform/ui/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorText.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

std::string Number(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value) < 0.005f ? 0.0f : value);
    return buffer;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Going through an integer also rules
// out a negative zero.
std::string Round(float value) {
    return std::to_string(static_cast<long>(std::lround(value)));
}

// Line feeds written as \n keep one object a line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

std::string SpriteName(const SpritePtr& sprite) {
    return sprite ? sprite->name() : "none";
}

// The first matching test wins, so a type that derives from another one listed here has to be
// tested before its base. An empty result tells DumpObject to add nothing, not even a blank.
std::string Describe(const Component& c) {
    if (const auto* v = dynamic_cast<const Canvas*>(&c)) {
        std::string out = "canvas(order=" + std::to_string(v->sortingOrder());
        // The layer is written only when it is not the default one: order 3 without an override
        // reads canvas(order=3).
        if (v->sortingLayerID() != SortingLayers::kDefault) out += ", layer=" + v->sortingLayerName();
        return out + (v->overrideSorting() ? ", override)" : ")");
    }
    if (const auto* v = dynamic_cast<const CanvasGroup*>(&c)) {
        // Only departures from the usual state are spelt out, so a group that is interactable and
        // blocks raycasts shows just its alpha.
        return "group(alpha=" + Number(v->alpha(), 2) + (v->interactable() ? "" : ", locked") +
               (v->blocksRaycasts() ? "" : ", passes") + ")";
    }
    if (const auto* v = dynamic_cast<const Image*>(&c)) {
        std::string out = "image=" + SpriteName(v->sprite()) + " " + ColorToHex(v->color());
        if (v->type() == Image::Type::Filled) out += " fill=" + Number(v->fillAmount(), 2);
        // An image without a material, or with the default shader, adds nothing here. A shader
        // that is neither default nor grey is written as a hole with its centre: a circle gets a
        // radius, anything else a width and height. A further shader kind would therefore read as
        // a rectangular hole until it has its own branch.
        if (const Material* m = v->material().get(); m && m->shader() == Material::Shader::Grey) {
            out += " grey";
        } else if (m && m->shader() != Material::Shader::Default) {
            const Vec4 c = m->GetVector("_Center");
            out += " hole(" + Number(c.x, 1) + ", " + Number(c.y, 1) + ") ";
            out += m->shader() == Material::Shader::CircleHole
                       ? "r=" + Number(m->GetFloat("_Silder"), 2)
                       : Number(m->GetFloat("_Width"), 1) + "x" + Number(m->GetFloat("_Height"), 1);
        }
        return out;
    }
    if (const auto* v = dynamic_cast<const Text*>(&c)) {
        return "text=" + Quoted(v->text()) + " size=" + std::to_string(v->fontSize());
    }
    if (const auto* v = dynamic_cast<const Toggle*>(&c))
        return std::string("toggle=") + (v->isOn() ? "on" : "off");
    if (const auto* v = dynamic_cast<const Button*>(&c))
        return v->IsInteractable() ? "button" : "button(disabled)";
    if (const auto* v = dynamic_cast<const Slider*>(&c)) return "slider=" + Number(v->value(), 2);
    if (const auto* v = dynamic_cast<const InputField*>(&c)) return "input=" + Quoted(v->text());
    if (dynamic_cast<const ScrollRect*>(&c)) return "scroll";
    if (const auto* v = dynamic_cast<const SpriteRenderer*>(&c)) {
        return "sprite=" + SpriteName(v->sprite()) + " order=" + std::to_string(v->sortingOrder());
    }
    if (const auto* v = dynamic_cast<const ParticleSystem*>(&c)) {
        return std::string("particles(") + (v->isPlaying() ? "playing" : "stopped") + ")";
    }
    if (const auto* v = dynamic_cast<const LineRenderer*>(&c))
        return "line(" + std::to_string(v->positionCount()) + ")";
    if (const auto* v = dynamic_cast<const Animator*>(&c)) return "animator=" + v->currentStateName();
    if (const auto* v = dynamic_cast<const Camera*>(&c))
        return "camera(size=" + Number(v->orthographicSize(), 2) + ")";
    return {};
}

void DumpObject(SceneObject& object, int depth, const ScreenView& view, std::string& out) {
    // Returning here skips the children too, so an inactive object hides its whole subtree.
    if (!object.activeInHierarchy()) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += object.name();
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const Rect b = rect->ScreenBounds(view);
        out += " [" + Round(b.x) + "," + Round(b.y) + " " + Round(b.width) + "x" + Round(b.height) + "]";
    } else {
        const Vec3 p = object.transform().position();
        out += " (" + Number(p.x, 2) + "," + Number(p.y, 2) + ")";
    }
    for (const auto& component : object.components()) {
        // Tested before Describe, so that a component that is dead or switched off is never asked
        // for its state.
        if (!component->IsAlive() || !component->enabled()) continue;
        const std::string shown = Describe(*component);
        if (!shown.empty()) out += " " + shown;
    }
    out += "\n";
    // Children follow their parent's finished line in index order, so a subtree is one unbroken
    // block of deeper lines.
    for (size_t i = 0; i < object.childCount(); ++i) DumpObject(*object.GetChild(i), depth + 1, view, out);
}

}  // namespace

std::string DumpTree(SceneObject& root) {
    Canvas::ForceUpdateCanvases();
    std::string out;
    // The given root starts without indentation however deep it sits in its scene. If it is
    // inactive the result is an empty string.
    DumpObject(root, 0, ScreenView::Main(), out);
    return out;
}

std::string DumpScene(Scene& scene) {
    Canvas::ForceUpdateCanvases();
    std::string out;
    // Taken once, so the bounds of every root are measured against the same view.
    const ScreenView view = ScreenView::Main();
    for (SceneObject* root : scene.roots()) DumpObject(*root, 0, view, out);
    return out;
}

}  // namespace platform
