/*
 * Plays the part of the Firebase clients on the desktop by writing calls to a journal and sending
 * scripted results back to the game. A dependency check runs its continuation on a thread of its
 * own, and one that comes back available opens the way for LogEvent. Finished threads are joined
 * in RunStage, the rest in the destructor. The mutex covers the worker and subscriber lists and is
 * released before any join or handler call, because game code run there may call back into this
 * class.
 */
#include "platform/sdk/FirebaseServices.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/loop/EngineService.h"

namespace platform {
namespace {

Json ValueOf(const FirebaseParameter& parameter) {
    // The visit keeps the type the parameter was given: a 64-bit integer stays a JSON integer and
    // a string stays a string.
    return std::visit([](const auto& value) { return Json(value); }, parameter.value);
}

}  // namespace

FirebaseServices& FirebaseServices::Current() {
    return ServiceOf<FirebaseServices>(Engine::Current());
}

FirebaseServices::FirebaseServices(Engine& engine) : journal_(engine.dataDir() / kJournalFile) {}

FirebaseServices::~FirebaseServices() {
    // Taken out under the lock but joined outside it: a continuation still running may need the
    // mutex to subscribe, and would otherwise wait for this thread for ever.
    std::vector<Worker> workers;
    {
        const std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (Worker& worker : workers) worker.thread.join();
}

void FirebaseServices::RunStage() {
    std::vector<Worker> finished;
    {
        const std::lock_guard lock(mutex_);
        // Moves the finished workers to the back, from where they are taken out. The ones still
        // running stay, so the frame does not wait for them.
        const auto done = std::partition(workers_.begin(), workers_.end(),
                                         [](const Worker& worker) { return !worker.done->load(); });
        std::move(done, workers_.end(), std::back_inserter(finished));
        workers_.erase(done, workers_.end());
    }
    for (Worker& worker : finished) worker.thread.join();
}

std::string_view FirebaseServices::NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void FirebaseServices::CheckAndFixDependenciesAsync(Unbound,
                                                    std::function<void(DependencyStatus)> continuation) {
    // Read on the calling thread, so a status scripted later affects only later checks.
    const DependencyStatus status = scripted_;
    journal_.Write({{"call", "check_dependencies"}});
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, status, done, continuation = std::move(continuation)] {
        // Set before the continuation, which can therefore log events at once. Nothing sets it
        // back, so a later unavailable result does not stop events.
        if (status == DependencyStatus::Available) available_ = true;
        journal_.Write({{"call", "dependencies_checked"}, {"status", NameOf(status)}});
        if (continuation) continuation(status);
        // Comes last, so that the join in RunStage has only the thread's return left to wait for.
        done->store(true);
    });
    const std::lock_guard lock(mutex_);
    workers_.push_back({std::move(thread), std::move(done)});
}

void FirebaseServices::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void FirebaseServices::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) {
    if (!available_) {
        Log::Warning("Firebase: event " + std::string(name) + " refused: dependencies not available");
        return;
    }
    Json sent = Json::object();
    // Keyed by name: of two parameters with the same name, the later one stays.
    for (const FirebaseParameter& parameter : parameters) sent[parameter.name] = ValueOf(parameter);
    journal_.Write({{"call", "log_event"}, {"name", name}, {"parameters", sent}});
}

void FirebaseServices::SetCrashlyticsUserId(std::string_view id) {
    journal_.Write({{"call", "crashlytics_user_id"}, {"id", id}});
}

void FirebaseServices::SubscribeTokenReceived(Unbound, std::function<void(const std::string&)> handler) {
    {
        const std::lock_guard lock(mutex_);
        tokenHandlers_.push_back(std::move(handler));
    }
    journal_.Write({{"call", "subscribe"}, {"event", "token_received"}});
}

void FirebaseServices::SubscribeMessageReceived(Unbound, std::function<void(const Message&)> handler) {
    {
        const std::lock_guard lock(mutex_);
        messageHandlers_.push_back(std::move(handler));
    }
    journal_.Write({{"call", "subscribe"}, {"event", "message_received"}});
}

void FirebaseServices::DeliverToken(const std::string& token) {
    std::vector<std::function<void(const std::string&)>> handlers;
    {
        const std::lock_guard lock(mutex_);
        // Handlers are called from a copy, without the lock, so one may subscribe another; the new
        // one gets the next delivery, not this one.
        handlers = tokenHandlers_;
    }
    journal_.Write({{"call", "token_delivered"}, {"subscribers", handlers.size()}});
    for (const auto& handler : handlers) handler(token);
}

void FirebaseServices::DeliverMessage(const Message& message) {
    std::vector<std::function<void(const Message&)>> handlers;
    {
        const std::lock_guard lock(mutex_);
        handlers = messageHandlers_;
    }
    journal_.Write({{"call", "message_delivered"}, {"from", message.from}, {"subscribers", handlers.size()}});
    for (const auto& handler : handlers) handler(message);
}

}  // namespace platform
