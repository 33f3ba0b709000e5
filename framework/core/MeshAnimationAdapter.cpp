/*
 * Pushes an animated colour to a text component each frame, skipping the write when they already
 * match.
 */
#include "framework/core/MeshAnimationAdapter.h"

namespace {

// Smaller changes are rounding, not animation.
constexpr float kSameColor = 1e-10f;

// Squared, so a change of 0.001 in one channel gives 1e-6 and counts.
float SquaredDistance(platform::Color a, platform::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void MeshAnimationAdapter::Start() {
    textMesh = GetComponent<platform::Text>();
    if (textMesh) color = textMesh->color();
}

void MeshAnimationAdapter::Update() {
    if (textMesh && SquaredDistance(textMesh->color(), color) >= kSameColor) textMesh->SetColor(color);
}
