#include "app/lesson/SeededRandom.h"

#include <stdexcept>

std::uint64_t TSplitMix64::Next()
{
    state_ += Increment;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * Mix1;
    z = (z ^ (z >> 27)) * Mix2;
    return z ^ (z >> 31);
}

std::uint64_t TSplitMix64::Below(std::uint64_t bound)
{
    if (bound == 0)
        throw std::invalid_argument("TSplitMix64::Below: the bound must be at least 1");
    // 2^64 mod bound, computed in 64 bits as (2^64 - bound) mod bound.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t x = Next();
        if (x >= threshold)
            return x % bound;
    }
}
