/*
 * Gives the data tests their component types and a scoped assets root. A test holds one UseAssets
 * while it runs: building it sets the root and registers both types, so templates can name them,
 * and its end clears the root while the registrations stay.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/AssetPaths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCopyable.h"
#include "platform/core/SourceDir.h"

namespace fixture {

// The component type the fixture templates are written with.
class Tint : public platform::FieldCopyable<Tint> {
  public:
    int hue = 0;
    std::string label;
    platform::Color color;
    platform::Vec2 size;
    // Not empty, so a test can see that a list read from a template lands behind the default.
    std::vector<int> steps{1};
    platform::Ref<platform::SceneObject> target;
    platform::Ref<Tint> buddy;
    std::vector<platform::Ref<platform::SceneObject>> marks;
    PLATFORM_JSON_FIELDS(hue, label, color, size, steps, target, buddy, marks)

    int awakes = 0;

  protected:
    // Lets tests tell a sleeping template (0) from an instance that woke in the scene (1).
    void Awake() override { ++awakes; }
};

class Marker : public platform::Copyable<Marker> {};

// Points the assets root at tests/fixtures/assets (or `root`) and registers the fixture components.
class UseAssets {
  public:
    explicit UseAssets(std::filesystem::path root = std::filesystem::path(BUBBLES_SOURCE_DIR) / "tests" /
                                                    "fixtures" / "assets") {
        platform::SetAssetsRoot(std::move(root));
        // Runs again for each UseAssets built in the process; registering the same type twice is
        // accepted.
        platform::RegisterComponent<Tint>();
        platform::RegisterComponent<Marker>();
    }
    // An empty path drops the override, so the root comes from the environment or the source tree
    // again.
    ~UseAssets() { platform::SetAssetsRoot({}); }
    // A copy would clear the root at its own end while the original is still in use.
    UseAssets(const UseAssets&) = delete;
    UseAssets& operator=(const UseAssets&) = delete;
};

}  // namespace fixture
