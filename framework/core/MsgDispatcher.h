#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "platform/scene/Ref.h"

// The game-wide message bus: per message name, the (receiver, callback) pairs registered for it.
// A send calls them at once, newest registration first. Each pair holds a liveness handle of its
// receiver, so a destroyed receiver is dropped and never called. Main thread only.
class MsgDispatcher {
  public:
    struct LogicMsgHandler {
        LogicMsgHandler(IMsgReceiver* receiver, VoidDelegate::WithParams callback,
                        std::shared_ptr<platform::LifeFlag> life);
        bool ReceiverAlive() const { return life->alive; }

        IMsgReceiver* receiver;
        VoidDelegate::WithParams callback;
        std::shared_ptr<platform::LifeFlag> life;
        bool cancelled = false;  // taken off its list; a send in progress skips it
    };

    // Adds the pair unless the name is empty, the callback missing or the pair already there.
    static void RegisterMsg(IMsgReceiver* self, std::string_view msgName, VoidDelegate::WithParams callback);
    // Removes the receiver's first handler of the name, or with isAll every handler of the name.
    static void CancelLogicMsg(IMsgReceiver* self, std::string_view msgName, bool isAll = false);
    // Calls the name's handlers, newest first, with the same arguments. Those registered during the
    // send wait for the next one; those cancelled during it are skipped; none is called twice.
    static void SendMsg(IMsgSender* sender, std::string_view msgName, const VoidDelegate::Params& paramList);
    // Handlers of the name not cancelled, those of receivers already gone included until a send or
    // cancel of the name drops them: a receiver that forgot to cancel still counts.
    static std::size_t HandlerCount(std::string_view msgName);

  private:
    using HandlerList = std::vector<std::shared_ptr<LogicMsgHandler>>;
    static HandlerList* Find(std::string_view msgName);
    static void DropDead(HandlerList& list);

    static inline std::map<std::string, HandlerList, std::less<>> mMsgHandlerDict;
};
