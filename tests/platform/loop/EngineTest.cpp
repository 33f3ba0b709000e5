/*
 * Checks the engine's frame as a whole: where preferences are stored, the fixed order of phases,
 * and hooks or log listeners that change things while they are being called. The phase test has
 * components, routines, a timer, a tween and stage hooks all write into one shared trace, then
 * compares it after a single step. The hook tests instead count calls over several frames, because
 * a skipped or early call shows up only there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

using namespace platform;

TEST(EngineTest, PreferencesLiveInTheDataFolderAndATemporaryOneGoesWithTheEngine) {
    std::filesystem::path temporary;
    {
        Engine engine;
        engine.preferences().SetInt("k", 3);
        engine.Step();
        // The path is copied out because the folder has to be looked for after the engine is gone.
        temporary = engine.dataDir();
        EXPECT_TRUE(std::filesystem::exists(temporary / PreferenceStore::kFileName));
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));

    const auto folder = std::filesystem::temp_directory_path() / "bubbles-engine-test";
    // Clears what an interrupted earlier run may have left, so the 5 read below can only come from
    // this test.
    std::filesystem::remove_all(folder);
    {
        EngineOptions options;
        options.dataDir = folder;
        Engine engine(options);
        // No frame runs between this and the engine's end, so the value must reach the disk by the
        // time the engine is destroyed.
        engine.preferences().SetInt("k", 5);
    }
    {
        EngineOptions options;
        options.dataDir = folder;
        Engine engine(options);
        EXPECT_EQ(engine.preferences().GetInt("k"), 5);
    }
    std::filesystem::remove_all(folder);
}

namespace {

using Trace = std::vector<std::string>;

// Notes each phase once per frame, in the order the frame reaches them.
struct PhaseProbe : Component {
    Trace* trace = nullptr;
    // Compares with the last entry only: a phase noted twice in a row gives one entry, but one
    // that comes back after another phase is listed again and fails the comparison. The trace must
    // be set before the first call.
    void Note(const std::string& phase) {
        if (trace->empty() || trace->back() != phase) trace->push_back(phase);
    }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late update"); }
};

struct DestroyProbe : Component {
    Trace* trace = nullptr;
    void OnDestroy() override { trace->push_back("destruction"); }
};

// Each wait comes before its note. StartRoutine runs the body up to the first wait, so noting
// first would put an entry ahead of "input".
Routine NoteEveryFrame(PhaseProbe* probe, bool endOfFrame) {
    for (;;) {
        if (endOfFrame) {
            co_await EndOfFrame{};
            probe->Note("end of frame");
        } else {
            co_await NextFrame{};
            probe->Note("routines");
        }
    }
}

}  // namespace

TEST(EngineTest, OneFrameRunsEveryPhaseInItsFixedOrder) {
    Engine engine;
    Trace trace;
    auto* probe = SceneObject::Create("probe")->AddComponent<PhaseProbe>();
    probe->trace = &trace;
    probe->StartRoutine(NoteEveryFrame(probe, false));
    probe->StartRoutine(NoteEveryFrame(probe, true));
    // With an interval of 0 the timer is due in the very first frame.
    engine.timers().Every(0, *probe, [probe] { probe->Note("timers"); });
    Tween::To<float>(
        *probe, [] { return 0.0f; }, [probe](float) { probe->Note("tweens"); }, 1.0f, 10.0f);
    const StageHook hooks[] = {
        engine.AddStageHook(Stage::Input, [probe] { probe->Note("input"); }),
        engine.AddStageHook(Stage::Physics, [probe] { probe->Note("physics"); }),
        engine.AddStageHook(Stage::FrameEnd, [probe] { probe->Note("frame end"); }),
        engine.AddStageHook(Stage::Render, [probe] { probe->Note("render"); }),
    };
    auto* doomed = SceneObject::Create("doomed")->AddComponent<DestroyProbe>();
    doomed->trace = &trace;
    // Requested before the frame starts, yet OnDestroy is expected only after the end-of-frame
    // routines.
    Destroy(&doomed->gameObject());

    engine.Step();
    EXPECT_EQ(trace, (Trace{"input", "start", "update", "routines", "timers", "tweens", "late update",
                            "physics", "end of frame", "destruction", "frame end", "render"}));
}

TEST(EngineTest, AHookThatRemovesItselfDoesNotMakeTheNextOneSkipItsFrame) {
    Engine engine;
    int later = 0;
    StageHook once;
    // Captured by reference because the handle is assigned only after the lambda has been made.
    once = engine.AddStageHook(Stage::FrameEnd, [&once] { once.Remove(); });
    const StageHook next = engine.AddStageHook(Stage::FrameEnd, [&later] { ++later; });
    engine.StepFrames(2);
    // If the removal shifted the list under the running loop, the second hook would miss the first
    // frame and later would be 1.
    EXPECT_EQ(later, 2);
}

TEST(EngineTest, AHookAddedDuringAStageRunsFromTheNextFrameAndAHookOutlivingItsEngineIsSafe) {
    // Declared outside the engine's scope so that it outlives the engine.
    StageHook added;
    int calls = 0;
    {
        Engine engine;
        const StageHook adder = engine.AddStageHook(Stage::Input, [&] {
            // Lets the hook be added only once: frame 1 adds it without calling it, and frame 2
            // makes the first call.
            if (calls == 0 && !added.IsActive())
                added = engine.AddStageHook(Stage::Input, [&calls] { ++calls; });
        });
        engine.Step();
        EXPECT_EQ(calls, 0);
        engine.Step();
        EXPECT_EQ(calls, 1);
    }
    added.Remove();  // its engine is gone: nothing to do
}

TEST(EngineTest, ALogListenerMayLogWithoutDeadlocking) {
    LogCapture capture;
    const int id = Log::AddListener([](LogLevel, std::string_view line) {
        // Matching the exact line keeps the listener from answering its own message without end.
        if (line == "outer") Log::Info("from the listener");
    });
    Log::Info("outer");
    Log::RemoveListener(id);
    EXPECT_TRUE(capture.Contains("outer"));
}
