/*
 * Registers the render component types, one call per type; a new render component needs its own
 * line here before templates can name it.
 */
#include "platform/render/RenderComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorStateView.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

void RegisterRenderComponents() {
    RegisterComponent<Camera>();
    RegisterComponent<SpriteRenderer>();
    RegisterComponent<LineRenderer>();
    RegisterComponent<ParticleSystem>();
    RegisterComponent<Animator>();
    RegisterComponent<AnimatorStateView>();
}

}  // namespace platform
