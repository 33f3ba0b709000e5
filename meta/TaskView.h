#pragma once

#include "meta/TaskManager.h"
#include "platform/scene/Component.h"

// The daily-task strip on the home and in the win dialog. So far it only records where it is shown;
// the strip's drawing and animation come with the task screens.
class TaskView : public platform::Component {
  public:
    void InitView(TaskOpenType type) { openType = type; }

    TaskOpenType openType = TaskOpenType::Task;
};
