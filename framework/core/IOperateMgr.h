#pragma once

#include <string>
#include <vector>

#include "framework/core/Singleton.h"

// Reads text resources as lists of lines.
class IOperateMgr : public Singleton<IOperateMgr> {
  public:
    // The text resource `name` split at every "\r\n" and every "!" (empty pieces kept; bare "\n" does
    // not split). A missing resource gives an empty list.
    std::vector<std::string> ResourcesFile(const std::string& name) const;
};
