#pragma once

#include <string>

namespace platform {

class Scene;
class SceneObject;

// The active tree as text for tests to assert on, one object a line, indented two blanks a level:
//   Panel [60,240 600x800] image=panel #FFFFFFFF
//     Title [80,960 560x80] text="Hello" size=36
// UI objects show their screen bounds (x, y from the bottom left, width x height, rounded), other
// objects their world position; then what their enabled components show. Layouts are brought up to
// date first; inactive objects are left out.
std::string DumpScene(Scene& scene);
std::string DumpTree(SceneObject& root);

}  // namespace platform
