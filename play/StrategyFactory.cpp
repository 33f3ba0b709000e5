/*
 * Maps a requested letter to a strategy object and forwards calls to it. Effective swaps the
 * letter for "C" on a gold level, Lookup settles which strategy serves a letter and remembers it
 * in dics, and Made creates the object, which strategies_ then owns. Makers have to be registered
 * before the first request, because a remembered fallback is not revisited.
 */
#include "play/StrategyFactory.h"

#include "platform/core/Log.h"
#include "play/StrategyA.h"
#include "play/StrategyB.h"
#include "play/StrategyC.h"

namespace {

bool IsForecastLetter(const std::string& letter) {
    return letter == "D" || letter == "E";
}

}  // namespace

void StrategyFactory::Register(const std::string& letter, Maker maker) {
    if (!IsForecastLetter(letter)) {
        platform::Log::Error("StrategyFactory: only \"D\" and \"E\" take a registered maker, not \"" +
                             letter + "\"");
        return;
    }
    // The maker is still stored, but dics keeps its entry, so the letter goes on being served as
    // before.
    if (dics.contains(letter))
        platform::Log::Error("StrategyFactory: the maker of \"" + letter + "\" came after its first request");
    forecastMakers_[letter] = std::move(maker);
}

IStrategy* StrategyFactory::Made(const std::string& letter) {
    // The slot is created even when nothing can be made; it then stays null, which tells Lookup to
    // fall back.
    std::unique_ptr<IStrategy>& strategy = strategies_[letter];
    if (strategy) return strategy.get();
    if (letter == "A") {
        strategy = std::make_unique<StrategyA>(context_);
    } else if (letter == "B") {
        strategy = std::make_unique<StrategyB>(context_);
    } else if (letter == "C") {
        strategy = std::make_unique<StrategyC>(context_);
    } else if (const auto maker = forecastMakers_.find(letter);
               maker != forecastMakers_.end() && maker->second) {
        strategy = maker->second(context_);
    }
    return strategy.get();
}

const StrategyFactory::Entry& StrategyFactory::Lookup(const std::string& typeStr) {
    if (const auto found = dics.find(typeStr); found != dics.end()) return found->second;
    std::string letter = typeStr;
    if (typeStr != "A" && typeStr != "B" && typeStr != "C" && !IsForecastLetter(typeStr)) {
        platform::Log::Warning("StrategyFactory: unknown strategy letter \"" + typeStr +
                               "\"; strategy \"A\" serves it");
        letter = "A";
    }
    IStrategy* strategy = Made(letter);
    if (!strategy) {
        platform::Log::Warning("StrategyFactory: strategy \"" + letter +
                               "\" is not available; strategy \"A\" serves it");
        letter = "A";
        strategy = Made(letter);
    }
    // Stores the answering letter under the requested one: an unknown "Q" gets the entry of "A",
    // and later requests return early without a second warning. Map references stay valid as
    // entries are added, so callers may hold the result.
    return dics.emplace(typeStr, Entry{letter, strategy}).first->second;
}

// The gold test runs on each call, so a change of level needs no clearing of dics.
const StrategyFactory::Entry& StrategyFactory::Effective(const std::string& typeStr) {
    return Lookup(context_.GoldLevel() ? std::string("C") : typeStr);
}

IStrategy& StrategyFactory::GetStrategy(const std::string& typeStr) {
    return *Lookup(typeStr).strategy;
}

void StrategyFactory::Reset(const std::string& typeStr) {
    Effective(typeStr).strategy->ReSet();
}

int StrategyFactory::GetRandomID(const std::string& typeStr) {
    const int color = Effective(typeStr).strategy->GetRandomID();
    return color == -1 ? 1 : color;
}

void StrategyFactory::GetRandomID(const std::string& typeStr, bool isForce, IStrategy::ColorCallback cb) {
    const Entry& entry = Effective(typeStr);
    // Tests the serving letter, not the requested one: "E" served by "C" on a gold level, or by
    // "A" for want of a maker, answers inside this call.
    if (IsForecastLetter(entry.letter)) {
        entry.strategy->AsyncGetRandomID(isForce, std::move(cb));
        return;
    }
    const int color = entry.strategy->GetRandomID();
    if (cb) cb(color == -1 ? 1 : color);
}

std::optional<StrategyFactory::BubbleList> StrategyFactory::GetViewableAreaColliderBubbles(
    const std::string& typeStr) {
    return Effective(typeStr).strategy->GetViewableAreaColliderBubbles();
}

int StrategyFactory::GetProbability(const std::string& typeStr, int basePro) {
    return GetStrategy(typeStr).GetProbability(basePro);
}

void StrategyFactory::GetAirDumFishDirection(Bubble* bubble, IStrategy::DirectionCallback cb) {
    GetStrategy("D").GetAirDumFishDirection(bubble, std::move(cb));
}
