#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

// A developer's tool that nothing in the game uses: at start it looks for the scores that are whole
// multiples of both 0.15 and 0.6 near given start scores and logs each, one line per value.
class CalculateScore : public platform::Component {
  public:
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
    int count1 = 30;
    int count2 = 60;
    int count3 = 60;
    // Whether the third list must hold a value too.
    bool isCalculateScore3 = false;

    // The whole quotients s / divisor for s = start .. start + count, in order.
    static std::vector<int64_t> WholeQuotients(int start, int count, double divisor);
    // The values of the first list found in the second (and the third when asked), each logged as
    // "计算结果----{value}".
    std::vector<int64_t> Calculate() const;

  protected:
    void Start() override { Calculate(); }
};
