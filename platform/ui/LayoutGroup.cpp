/*
 * Decides when a group must place its children again, by comparing a hash of the placement's
 * inputs with the one stored after the last layout. Prepare collects the children and compares;
 * Rebuild calls the subclass's Place and stores the new hash. A stored hash of 0 forces the next
 * layout.
 */
#include "platform/ui/LayoutGroup.h"

#include <cstring>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// The signature and the child list are not copied: a copy has children of its own and starts
// dirty.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

float PreferredSize(const RectTransform& child, int axis) {
    const auto* graphic = child.GetComponent<Graphic>();
    if (!graphic || !graphic->enabled()) return 0;
    const Vec2 size = graphic->preferredSize();
    return axis == 0 ? size.x : size.y;
}

void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    const SceneObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject* child = self.GetChild(i);
        if (!child->activeSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
    }
}

float LayoutGroup::StartOffset(const RectTransform& self, int axis, float required) const {
    const float available = axis == 0 ? self.size().x : self.size().y;
    const float withPadding = required + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    // With 200 available, 100 required and padding 10 left and 20 right, the surplus is 70; a
    // share of 0.5 starts the content at 10 + 35 = 45. Content that is too long gives a negative
    // surplus and, unless the share is 0, starts before the padding.
    const float surplus = available - withPadding;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AnchorShare(childAlignment_, axis == 0);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    const float current = axis == 0 ? child.size().x : child.size().y;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size >= 0 ? size : current);
}

void LayoutGroup::MixBits(uint64_t& hash, uint64_t bits) {
    // FNV-1a over the eight bytes, lowest first.
    for (int i = 0; i < 8; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFF)) * 1099511628211ull;
}

void LayoutGroup::Mix(uint64_t& hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    MixBits(hash, bits);
}

uint64_t LayoutGroup::Signature(const std::vector<RectTransform*>& children) const {
    uint64_t hash = 1469598103934665603ull;
    const auto* self = GetComponent<RectTransform>();
    const Vec2 size = self ? self->size() : Vec2{};
    for (float v : {size.x, size.y, padding_.left, padding_.right, padding_.top, padding_.bottom,
                    static_cast<float>(childAlignment_), static_cast<float>(children.size())}) {
        Mix(hash, v);
    }
    for (const RectTransform* child : children) {
        // The address stands for the child's identity, so a swap or reorder of equally sized
        // children still changes the hash.
        MixBits(hash, reinterpret_cast<uintptr_t>(child));
        Mix(hash, child->pivot().x);
        Mix(hash, child->pivot().y);
    }
    HashInputs(children, hash);
    return hash | 1;  // never 0, which means dirty
}

void LayoutGroup::Rebuild() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    LayoutChildren(children_);
    Place(children_, *self);
    // Hashed after placing, because Place may resize children; a hash from before could differ at
    // the next Prepare and cause a needless second layout.
    signature_ = Signature(children_);
}

void LayoutGroup::Prepare() {
    LayoutChildren(children_);
    if (Signature(children_) != signature_) Rebuild();
}

}  // namespace platform
