/*
 * Recycles one falling star: physics moves it, and Update only watches for the lower limit and
 * calls ResetStar again.
 */
#include "meta/StarParticle.h"

#include "platform/core/Random.h"
#include "platform/loop/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

void StarParticle::ResetStar(platform::Random& random) {
    // One draw sets both size and mass, in opposite directions: 0.5 gives size 25 and mass 0.25,
    // while 0.8 gives size 40 and mass 0.1, so bigger stars are lighter.
    const float r = random.Range(0.f, 1.f);
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (rect) {
        rect->SetAnchoredPosition({0, static_cast<float>(random.Range(200, 300))});
        const float size = static_cast<float>(static_cast<int>(r * kMaxSize));
        rect->SetSizeDelta({size, size});
    }
    if (auto* body = gameObject().GetComponent<platform::Rigidbody2D>()) {
        body->SetMass((1 - r) * 0.5f);
        body->AddForce({static_cast<float>(random.Range(-80, 80)), 0});
    }
}

void StarParticle::Start() {
    ResetStar(platform::Engine::Current().random());
}

void StarParticle::Update() {
    const auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (rect && rect->anchoredPosition().y < kBottom) ResetStar(platform::Engine::Current().random());
}
