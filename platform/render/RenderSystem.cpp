#include "platform/render/RenderSystem.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SceneWalk.h"

namespace platform {
RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend, Vec2 screenSize)
    : engine_(engine),
      backend_(std::move(backend)),
      screenSize_(screenSize),
      context_(DrawPass::Draw, ScreenView::Main(), backend_->pixelScale(), backend_->metrics()) {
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

void BuildFrame(Engine& engine, DrawContext& context, float pixelScale) {
    PrepareScene(engine.scene());
    context.Reset(ScreenView::Main(), pixelScale);
    WalkScene(engine.scene(), context);
    context.list().Sort();
    if (const Camera* camera = Camera::main()) context.list().SetClearColor(camera->backgroundColor());
}

DrawList BuildFrame(Engine& engine, float pixelScale, GlyphMetrics& metrics) {
    DrawContext context(DrawPass::Draw, ScreenView::Main(), pixelScale, metrics);
    BuildFrame(engine, context, pixelScale);
    return std::move(context.list());
}

void RenderSystem::RenderFrame() {
    const bool redraw = backend_->TakeRedrawRequest();
    const bool noted = presented_ == 0 || redraw || ShownChanges::count() != lastShown_;
#ifdef NDEBUG
    if (!noted) return;
#endif
    BuildFrame(engine_, context_, backend_->pixelScale());
    if (noted) ++built_;
    lastShown_ = ShownChanges::count();  // after the preparation: what a layout settled is drawn
    ScenePicks::Of(engine_).Take(context_.picks(), true);
    const uint64_t hash = context_.list().Hash();
    std::swap(last_, context_.list());
    if (!noted && hash != lastHash_) Log::Error("RenderSystem: the picture changed without a noted change");
    if (presented_ > 0 && hash == lastHash_ && !redraw) return;
    backend_->Present(last_);
    engine_.KeepAwake();
    lastHash_ = hash;
    ++presented_;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    return backend_->SaveScreenshot(last_, path);
}

}  // namespace platform
