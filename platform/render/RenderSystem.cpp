/*
 * Turns the scene into a sorted draw list and hands it to the back end when the picture changed.
 * RenderFrame runs from the stage hook set in the constructor: it checks for noted changes, builds
 * into the kept context, swaps the list into last_ and compares hashes before presenting. Pick
 * targets are handed on after each build, even when the picture proves the same.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SceneWalk.h"

namespace platform {
// context_ is initialised from backend_, so backend_ must be declared before it in the class, and
// the pointer passed in must not be null.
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

// Preparation comes first because it may still change the scene; the view and the walk then see
// the settled state.
void BuildFrame(Engine& engine, DrawContext& context, float pixelScale) {
    PrepareScene(engine.scene());
    context.Reset(ScreenView::Main(), pixelScale);
    WalkScene(engine.scene(), context);
    context.list().Sort();
    if (const Camera* camera = Camera::main()) context.list().SetClearColor(camera->backgroundColor());
}

namespace {

// What first differs between two frames, for the log of a change no setter noted.
std::string FirstDifference(const DrawList& before, const DrawList& after) {
    // Only the shared length is compared. If 3 items match the first 3 of 5, the loop finds
    // nothing and the count is reported as 3 -> 5.
    const size_t n = std::min(before.items().size(), after.items().size());
    for (size_t i = 0; i < n; ++i) {
        if (before.ItemHash(i) == after.ItemHash(i)) continue;
        const TextureKey& t = after.items()[i].texture;
        std::string what = t.sprite ? "sprite " + t.sprite->name() : "text \"" + t.text.str() + "\"";
        return "item " + std::to_string(i) + " (" + what + ")";
    }
    return "item count " + std::to_string(before.items().size()) + " -> " +
           std::to_string(after.items().size());
}

}  // namespace

DrawList BuildFrame(Engine& engine, float pixelScale, GlyphMetrics& metrics) {
    DrawContext context(DrawPass::Draw, ScreenView::Main(), pixelScale, metrics);
    BuildFrame(engine, context, pixelScale);
    return std::move(context.list());
}

void RenderSystem::RenderFrame() {
    // Reading clears the request, so it is read once and kept for both tests below.
    const bool redraw = backend_->TakeRedrawRequest();
    const bool noted = presented_ == 0 || redraw || ShownChanges::count() != lastShown_;
#ifdef NDEBUG
    if (!noted) return;
#endif
    BuildFrame(engine_, context_, backend_->pixelScale());
    // Builds made only for the debug check are not counted, so the number means the same in debug
    // and release.
    if (noted) ++built_;
    lastShown_ = ShownChanges::count();  // after the preparation: what a layout settled is drawn
    ScenePicks::Of(engine_).Take(context_.picks(), true);
    const uint64_t hash = context_.list().Hash();
    // After the swap context_ holds the previous frame, which is why it is passed as the "before"
    // list below.
    std::swap(last_, context_.list());
    if (!noted && hash != lastHash_)
        Log::Error("RenderSystem: the picture changed without a noted change: " +
                   FirstDifference(context_.list(), last_));
    // A noted change can still give the same picture; it is then built but not presented, unless
    // the output asked for a redraw.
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
