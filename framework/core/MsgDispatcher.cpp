/*
 * Delivers named messages to registered callbacks through one static map from name to handler
 * list. Registering appends a shared handler record, cancelling marks the record and takes it off
 * its list, and sending walks a copy of the list backwards. Because the copy shares its records
 * with the live list, a cancel made inside a callback is seen by the send still running. Receivers
 * are held as raw pointers, so the code checks the separate liveness flag before it uses one, and
 * clears out dead records before it compares addresses.
 */
#include "framework/core/MsgDispatcher.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "framework/core/DebugUtils.h"
#include "framework/core/IEnumerableUtil.h"
#include "platform/loop/CacheReset.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr std::string_view kRegisterTag = "消息系统 【注册】：";
constexpr std::string_view kCancelTag = "消息系统 【注销】：";
constexpr std::string_view kSendTag = "消息系统 【发送】：";

void BusLog(std::string_view tag, std::string message) {
    DebugUtils::Log(tag, std::move(message), "white");
}

std::string Yellow(std::string_view text) {
    return "<color=yellow>" + std::string(text) + "</color>";
}

// A component as the engine writes one (its object's name and its type), anything else by its type.
template <class T>
std::string Describe(const T* party) {
    if (!party) return "null";
    if (const auto* component = dynamic_cast<const platform::Component*>(party)) {
        return component->gameObject().name() + " (" + component->TypeName() + ")";
    }
    // typeid on the dereferenced pointer gives the object's real class, not the interface it is
    // held by.
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*party).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*party).name();
    // The demangler allocates its result with malloc, so it is released here, after the text has
    // been copied. On failure the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

// Scene objects and components go the moment they are destroyed; other receivers with their memory.
std::shared_ptr<platform::LifeFlag> LifeOf(const IMsgReceiver* receiver,
                                           std::shared_ptr<platform::LifeFlag> own) {
    if (const auto* living = dynamic_cast<const platform::Living*>(receiver)) return living->Life();
    return own;
}

}  // namespace

// The shared flag outlives the receiver, so asking whether the receiver is alive does not touch
// its memory.
MsgDispatcher::LogicMsgHandler::LogicMsgHandler(IMsgReceiver* receiver, VoidDelegate::WithParams callback,
                                                std::shared_ptr<platform::LifeFlag> life)
    : receiver(receiver), callback(std::move(callback)), life(std::move(life)) {}

MsgDispatcher::HandlerList* MsgDispatcher::Find(std::string_view msgName) {
    const auto it = mMsgHandlerDict.find(msgName);
    return it == mMsgHandlerDict.end() ? nullptr : &it->second;
}

// A gone receiver's memory may hold a new receiver by now: its handlers must not match it.
void MsgDispatcher::DropDead(HandlerList& list) {
    std::erase_if(list, [](const std::shared_ptr<LogicMsgHandler>& h) {
        if (h->ReceiverAlive()) return false;
        // The mark reaches a send that still holds this record in its copy of the list.
        h->cancelled = true;
        return true;
    });
}

void MsgDispatcher::RegisterMsg(IMsgReceiver* self, std::string_view msgName,
                                VoidDelegate::WithParams callback) {
    if (msgName.empty()) {
        BusLog(kRegisterTag, "消息名称是 null或者empty");
        return;
    }
    if (!callback) {
        BusLog(kRegisterTag, Yellow(msgName) + " callback是null");
        return;
    }
    if (!self) {
        BusLog(kRegisterTag, Yellow(msgName) + " receiver是null");
        return;
    }
    // The registrations are the run's: a fresh engine starts with none.
    if (mMsgHandlerDict.empty()) platform::RegisterCacheReset([] { mMsgHandlerDict.clear(); });
    // Creates an empty list on the first registration of a name. The key is an owned copy, so the
    // caller's text need not outlive the call.
    HandlerList& list = mMsgHandlerDict[std::string(msgName)];
    DropDead(list);
    // Both parts must match: one receiver may register two different callbacks under one name, but
    // a repeat of the same pair is refused. Dead records were dropped just before, so a new object
    // at a reused address is not taken for its predecessor.
    const bool duplicate = std::any_of(list.begin(), list.end(), [&](const auto& h) {
        return h->receiver == self && h->callback == callback;
    });
    if (duplicate) {
        BusLog(kRegisterTag,
               "<color=red>" + Describe(self) + "</color> 脚本已经注册 " + Yellow(msgName) + " 该消息！");
        return;
    }
    list.push_back(std::make_shared<LogicMsgHandler>(self, std::move(callback), LifeOf(self, self->life_)));
}

std::size_t MsgDispatcher::HandlerCount(std::string_view msgName) {
    const HandlerList* list = Find(msgName);
    return list ? list->size() : 0;
}

void MsgDispatcher::CancelLogicMsg(IMsgReceiver* self, std::string_view msgName, bool isAll) {
    if (msgName.empty()) {
        BusLog(kRegisterTag, "消息名称是 null或者empty");
        return;
    }
    HandlerList* list = Find(msgName);
    if (!list) {
        BusLog(kCancelTag, Yellow(msgName) + " 此消息没有注册！");
        return;
    }
    if (isAll) {
        // Marked before the list goes, since a running send keeps its own references to these
        // records and would otherwise still call them.
        for (const auto& h : *list) h->cancelled = true;
        mMsgHandlerDict.erase(mMsgHandlerDict.find(msgName));
        return;
    }
    // Must come before the search by address, which could otherwise hit the record of a gone
    // receiver whose memory this one now occupies.
    DropDead(*list);
    const auto it =
        std::find_if(list->begin(), list->end(), [&](const auto& h) { return h->receiver == self; });
    if (it == list->end()) {
        BusLog(kCancelTag, Yellow(msgName) + " 消息没有找到");
        return;
    }
    (*it)->cancelled = true;
    // The name stays in the map even when its list becomes empty, so a later send finds it, calls
    // nobody and does not log it as unregistered. Cancelling with isAll removes the name itself.
    list->erase(it);
}

void MsgDispatcher::SendMsg(IMsgSender* sender, std::string_view msgName,
                            const VoidDelegate::Params& paramList) {
    if (msgName.empty()) {
        BusLog(kRegisterTag, "消息名称是 null或者empty");
        return;
    }
    HandlerList* list = Find(msgName);
    if (!list) {
        BusLog(kSendTag, Yellow(msgName) + " 此消息没有注册！");
        return;
    }
    // Log texts are made before a callback runs: it may free its receiver or the sender.
    const bool logging = DebugUtils::isOpenLog();
    const std::string tag =
        logging ? std::string(kSendTag) + "<color=red>" + Describe(sender) + "</color>" : "";
    const std::string args = logging && !paramList.empty() ? IEnumerableUtil::ListToString(&paramList) : "";
    const HandlerList snapshot = *list;  // handlers may register or cancel while it is walked
    // Handlers registered as A, B, C run as C, B, A. The copy also keeps each record, and the
    // callback inside it, in existence while that callback runs, even if it cancels itself.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        LogicMsgHandler& handler = **it;
        if (handler.cancelled) continue;
        if (!handler.ReceiverAlive()) {
            // The name is looked up afresh because an earlier callback may have removed it from
            // the map, leaving the pointer taken above dangling.
            if (HandlerList* live = Find(msgName)) DropDead(*live);
            continue;
        }
        const std::string receiver = logging ? Describe(handler.receiver) : "";
        handler.callback(paramList);
        if (!logging) continue;
        // Written after the callback returns, so the lines of a send made inside the callback
        // appear before this one.
        BusLog(tag, "开始发送 " + Yellow(msgName) + "  接收者为： <color=green>" + receiver +
                        "</color>  参数为：" + args);
    }
}
