#include <benchmark/benchmark.h>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

class Spinner : public platform::Component {
  protected:
    void Update() override {
        platform::Vec3 e = transform().localEulerAngles();
        e.z += 90.0f * platform::Engine::Current().time().deltaTime();
        transform().SetLocalEulerAngles(e);
    }
};

// One frame of an engine holding 2,000 objects with an update component each: the figure later work must not
// worsen.
void BM_FrameWith2000UpdatingObjects(benchmark::State& state) {
    platform::Engine engine;
    platform::SceneObject* root = platform::SceneObject::Create("root");
    for (int i = 0; i < 2000; ++i) {
        platform::SceneObject::Create("o" + std::to_string(i), i % 2 ? root : nullptr)
            ->AddComponent<Spinner>();
    }
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith2000UpdatingObjects);

}  // namespace
