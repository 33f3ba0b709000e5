#pragma once

#include <vector>

#include "platform/scene/Component.h"

class Bubble;

// A bubble-making step that nothing starts; its callbacks do nothing.
class BubbleCreateTask : public platform::Copyable<BubbleCreateTask> {
  public:
    bool IsFinish = false;
    std::vector<Bubble*> lst;
};
