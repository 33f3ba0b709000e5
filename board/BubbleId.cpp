#include "board/BubbleId.h"

namespace {

constexpr int kLastCoverCode = 14;

bool IsBooster(int id) {
    return (id >= 1001 && id <= 1004) || id == 1008 || id == 1009;
}

}  // namespace

bool BubbleId::HasKind(int id) {
    if (id == None) return true;
    if (id >= 1 && id <= 22) return true;
    if (id >= 31 && id <= 41) return true;
    if (id >= 101 && id <= 999) return id % 100 <= kLastCoverCode;
    return IsBooster(id);
}

bool BubbleId::BlocksVictory(int id) {
    if (!HasKind(id) || id == None) return false;
    const bool stillBlocker = id >= 11 && id <= 19;
    const bool mirrorOrMachine = id == 40 || id == 41;
    return !stillBlocker && !mirrorOrMachine;
}
