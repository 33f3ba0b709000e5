#pragma once

#include <memory>

#include "platform/scene/Ref.h"

// The mark of an object that registers on the bus. The bus keeps a liveness handle of each
// receiver: a scene object's or component's own, otherwise one that dies with this interface.
class IMsgReceiver {
  public:
    virtual ~IMsgReceiver() { life_->alive = false; }

  protected:
    IMsgReceiver() = default;
    IMsgReceiver(const IMsgReceiver&) {}
    IMsgReceiver& operator=(const IMsgReceiver&) { return *this; }

  private:
    friend class MsgDispatcher;
    std::shared_ptr<platform::LifeFlag> life_ = std::make_shared<platform::LifeFlag>();
};
