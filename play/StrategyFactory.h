#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "play/IStrategy.h"
#include "play/StrategyContext.h"

// The single entry to the colour strategies, by their letters "A" to "E" (the remote configuration's
// `generatetype`). It keeps one strategy per letter for the whole run, made on first use, and applies
// the gold-level rule: while a gold level is played, colours come from strategy "C". A letter outside
// "A" to "E" is served by strategy "A" (logged once per letter), and so are "D" and "E" until their
// makers are registered. Main thread only.
class StrategyFactory : public Singleton<StrategyFactory> {
  public:
    using BubbleList = IStrategy::BubbleList;
    using Maker = std::function<std::unique_ptr<IStrategy>(const StrategyContext&)>;

    StrategyFactory() = default;
    explicit StrategyFactory(StrategyContext context) : context_(std::move(context)) {}
    // Its strategies keep a reference to its context.
    StrategyFactory(const StrategyFactory&) = delete;
    StrategyFactory& operator=(const StrategyFactory&) = delete;

    // The context every strategy of this factory reads, made or still to be made.
    void SetContext(StrategyContext context) { context_ = std::move(context); }
    const StrategyContext& Context() const { return context_; }

    // The maker of the strategy of "D" or "E" (the forecast strategies); must come before the first
    // request for that letter. Other letters are refused (logged).
    void Register(const std::string& letter, Maker maker);

    // The strategy serving the letter, made on first use.
    IStrategy& GetStrategy(const std::string& typeStr);
    // The effective letter's strategy starts a level.
    void Reset(const std::string& typeStr);
    // The effective letter's colour, at once; -1 becomes 1.
    int GetRandomID(const std::string& typeStr);
    // The effective letter's colour through `cb`, exactly once: the forecast strategies answer through
    // their asynchronous request (-1 included, possibly in a later frame); the others at once, inside
    // this call, with -1 turned into 1. `isForce` skips the level's preset colours of a forecast.
    void GetRandomID(const std::string& typeStr, bool isForce, IStrategy::ColorCallback cb);
    // The effective letter's collider bubbles.
    std::optional<BubbleList> GetViewableAreaColliderBubbles(const std::string& typeStr);
    // The letter's difficulty weight; the gold-level rule does not apply.
    int GetProbability(const std::string& typeStr, int basePro);
    // Always strategy "D"'s answer, whatever letter is in force.
    void GetAirDumFishDirection(Bubble* bubble, IStrategy::DirectionCallback cb);

  private:
    // A letter as it is served: the letter whose strategy answers and that strategy.
    struct Entry {
        std::string letter;
        IStrategy* strategy = nullptr;
    };
    const Entry& Lookup(const std::string& typeStr);
    const Entry& Effective(const std::string& typeStr);
    // The letter's own strategy, made on first use; null for a letter without one (a forecast letter
    // whose maker is missing or made nothing).
    IStrategy* Made(const std::string& letter);

    StrategyContext context_;
    std::map<std::string, Maker> forecastMakers_;
    std::map<std::string, std::unique_ptr<IStrategy>> strategies_;  // by the letter that answers
    std::map<std::string, Entry> dics;                              // by the letter asked for
};
