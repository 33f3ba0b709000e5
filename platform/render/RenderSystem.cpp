#include "platform/render/RenderSystem.h"

#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SceneWalk.h"

namespace platform {
RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend, Vec2 screenSize)
    : engine_(engine), backend_(std::move(backend)), screenSize_(screenSize) {
    hook_ = engine_.AddStageHook(Stage::Render, [this] { RenderFrame(); });
    engine_.Attach(this);
}

RenderSystem::~RenderSystem() {
    engine_.Detach(this);
}

RenderSystem* RenderSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().Attached<RenderSystem>() : nullptr;
}

GlyphMetrics& CurrentGlyphMetrics() {
    RenderSystem* current = RenderSystem::Current();
    return current ? current->metrics() : FixedMetrics::Instance();
}

DrawList BuildFrame(Engine& engine, float pixelScale, GlyphMetrics& metrics) {
    PrepareScene(engine.scene());
    DrawContext context(DrawPass::Draw, ScreenView::Main(), pixelScale, metrics);
    WalkScene(engine.scene(), context);
    DrawList frame = std::move(context.list());
    frame.Sort();
    if (const Camera* camera = Camera::main()) frame.SetClearColor(camera->backgroundColor());
    return frame;
}

void RenderSystem::RenderFrame() {
    DrawList frame = BuildFrame(engine_, backend_->pixelScale(), backend_->metrics());
    const uint64_t hash = frame.Hash();
    const bool redraw = backend_->TakeRedrawRequest();
    last_ = std::move(frame);
    if (presented_ > 0 && hash == lastHash_ && !redraw) return;
    backend_->Present(last_);
    lastHash_ = hash;
    ++presented_;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    return backend_->SaveScreenshot(last_, path);
}

}  // namespace platform
