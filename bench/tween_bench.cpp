#include <benchmark/benchmark.h>

#include <string>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace {

// One frame with 500 running tweens of the kinds a busy level screen keeps going: moves, scale pulses,
// float values with an update callback, and looping sequences.
void BM_FrameWith500RunningTweens(benchmark::State& state) {
    platform::Engine engine;
    float sink = 0;
    for (int i = 0; i < 125; ++i) {
        platform::SceneObject* o = platform::SceneObject::Create("o" + std::to_string(i));
        platform::Transform& t = o->transform();
        platform::Tween::Move(t, {1, 2, 0}, 1).SetLoops(-1, platform::LoopType::Yoyo);
        platform::Tween::Scale(t, 0.5f, 0.5f)
            .SetEase(platform::Ease::OutQuart)
            .SetLoops(-1, platform::LoopType::Yoyo);
        platform::Tween::To<float>(
            *o, [&sink] { return sink; }, [&sink](float v) { sink = v; }, 1, 2)
            .SetLoops(-1)
            .OnUpdate([&sink] { benchmark::DoNotOptimize(sink); });
        platform::Sequence::Create(*o)
            .Append(platform::Tween::LocalRotate(t, {0, 0, 360}, 0.5f, platform::RotateMode::Full))
            .AppendInterval(0.25f)
            .AppendCallback([&sink] { sink += 1; })
            .SetLoops(-1);
    }
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith500RunningTweens);

}  // namespace
