#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/loop/Engine.h"

// The command line's debug options: each --debug NAME=VALUE sets and each --debug NAME presses a debug
// option, in the order given, once the run's first screen is up; --debug-list prints every option at
// the end. With a release channel record they do nothing but say so.
class DebugFlags {
  public:
    // One --debug's text.
    void Add(std::string flag) { flags_.push_back(std::move(flag)); }
    bool list = false;

    // Every flag names an option and, for a button, has no value, else a value the option takes;
    // otherwise false with why.
    bool Check(std::string& error) const;
    // Applies the flags at the end of the first frame that shows a panel or a dialog.
    void ApplyOnceScreenUp(platform::Engine& engine);
    // One tab-separated line per option: group, name, label, kind, value (empty for a button).
    void PrintList(std::ostream& out) const;

  private:
    void Apply();

    std::vector<std::string> flags_;
    platform::StageHook hook_;
    bool applied_ = false;
};
