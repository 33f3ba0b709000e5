#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace platform {

// A seedable random source; headless runs seed it fixed so they repeat.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform float in [a, b].
    float Range(float a, float b) {
        if (b < a) std::swap(a, b);
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_) * (b - a) + a;
    }

    // Uniform int in [a, b); a when the range is empty.
    int Range(int a, int b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(engine_);
    }

    float Value() { return Range(0.0f, 1.0f); }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Range(0, static_cast<int>(i))]);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace platform
