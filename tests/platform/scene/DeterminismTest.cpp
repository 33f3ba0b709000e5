/*
 * Checks that a run can be repeated from its seed. RunScript plays 300 frames of a scene whose
 * objects draw from the engine's random generator, and returns a text trace. The wanderers all
 * append their names and positions to that one string, so a difference in update order, random
 * draws or spawning shows up when two traces are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/loop/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

// A small scripted scene: wandering objects that spawn and destroy each other at random.
class Wanderer : public Component {
  public:
    explicit Wanderer(std::string* trace) : trace_(trace) {}

  protected:
    void Update() override {
        // Chance comes from the seeded engine generator; an unseeded source here would make two
        // runs with equal seeds differ.
        Random& rng = Engine::Current().random();
        Vec3 p = transform().localPosition();
        p.x += rng.Range(-1.0f, 1.0f) * Engine::Current().time().deltaTime();
        transform().SetLocalPosition(p);
        *trace_ += gameObject().name() + ":" + std::to_string(p.x) + ";";
        if (rng.Range(0, 50) == 0) {
            SceneObject* spawn = SceneObject::Create(gameObject().name() + "+");
            spawn->AddComponent<Wanderer>(trace_);
        }
        if (rng.Range(0, 80) == 0) Destroy(&gameObject());
    }

  private:
    std::string* trace_;
};

std::string RunScript(uint64_t seed) {
    EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    // The wanderers, spawned ones included, write through a pointer to this string, so it has to
    // outlive the steps below.
    std::string trace;
    for (int i = 0; i < 5; ++i) SceneObject::Create("w" + std::to_string(i))->AddComponent<Wanderer>(&trace);
    for (int frame = 0; frame < 300; ++frame) {
        engine.Step();
        trace += "|" + std::to_string(engine.time().frameCount()) + "\n";
    }
    return trace;
}

TEST(DeterminismTest, SameScriptGivesTheSameFrameByFrameTrace) {
    const std::string first = RunScript(42);
    EXPECT_EQ(first, RunScript(42));
    EXPECT_NE(first, RunScript(43));
}

}  // namespace
