#include <benchmark/benchmark.h>

#include "app/DemoView.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace {

using namespace platform;

// The demo view on the software surface, settled (textures made, layout done).
struct DemoScene {
    Engine engine;
    SdlBackend* backend = nullptr;
    RenderSystem render{engine, Make(backend)};
    DemoView* view = nullptr;

    DemoScene() {
        RegisterUiComponents();
        view = DemoView::Open();
        engine.StepFrames(2);
    }
    static std::unique_ptr<RenderBackend> Make(SdlBackend*& out) {
        auto backend = SdlBackend::CreateSoftwareSurface(Screen::kDesignSize);
        out = backend.get();
        return backend;
    }
};

// Everything a frame changed all over costs: walking the scene, building it and drawing all of it.
void BM_DemoFrameDrawn(benchmark::State& state) {
    DemoScene demo;
    for (auto _ : state) {
        const DrawList frame = BuildFrame(demo.engine, demo.backend->pixelScale(), demo.backend->metrics());
        demo.backend->Invalidate();
        demo.backend->Present(frame);
        benchmark::DoNotOptimize(frame.items().size());
    }
}
BENCHMARK(BM_DemoFrameDrawn)->Unit(benchmark::kMillisecond);

// A frame where one text changes, as a countdown does: only the text's region is redrawn.
void BM_DemoFrameSmallChange(benchmark::State& state) {
    DemoScene demo;
    SceneObject* label = demo.view ? demo.view->gameObject().Find("Panel/Btn_Change/Label") : nullptr;
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) {
        state.SkipWithError("the demo view has no button label");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        text->SetText(std::to_string(count++ % 10));
        const DrawList frame = BuildFrame(demo.engine, demo.backend->pixelScale(), demo.backend->metrics());
        demo.backend->Present(frame);
        benchmark::DoNotOptimize(frame.items().size());
    }
    state.counters["redrawn"] = static_cast<double>(demo.backend->lastDamage().size());
}
BENCHMARK(BM_DemoFrameSmallChange)->Unit(benchmark::kMillisecond);

// A still screen: the frame is built and found unchanged, nothing is drawn.
void BM_DemoFrameUnchanged(benchmark::State& state) {
    DemoScene demo;
    for (auto _ : state) demo.render.RenderFrame();
    state.counters["presented"] = static_cast<double>(demo.render.presentedFrames());
}
BENCHMARK(BM_DemoFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
