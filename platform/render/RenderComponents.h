#pragma once

namespace platform {

// Lets templates name the render components: Camera, SpriteRenderer, LineRenderer, ParticleSystem
// and Animator. Call once before loading templates; calling again changes nothing.
void RegisterRenderComponents();

}  // namespace platform
