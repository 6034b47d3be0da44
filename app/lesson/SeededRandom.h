#pragma once
// The lesson's random numbers: the same seed gives the same numbers with every compiler and
// standard library, so that a teacher can hand one seed to a whole class.
//
// The standard library's engines are fully specified, but its distributions
// (std::uniform_int_distribution and friends) are not, and std::rand differs everywhere; so the
// generator and the bounded draw are both written out here.
#include <cstdint>

// SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number generators", 2014;
// Vigna's reference code splitmix64.c): a 64-bit counter advanced by the golden-ratio increment
// 0x9E3779B97F4A7C15, each value mixed by
//   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//   z = (z ^ (z >> 27)) * 0x94D049BB133111EB
//   z = z ^ (z >> 31).
// Reference outputs: seed 1234567 gives 6457827717110365317, 3203168211198807973,
// 9817491932198370423, 4593380528125082431, 16408922859458223821; seed 0 gives
// 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4, 0x06C45D188009454F.
class TSplitMix64
{
public:
    static constexpr std::uint64_t Increment = 0x9E3779B97F4A7C15u;
    static constexpr std::uint64_t Mix1 = 0xBF58476D1CE4E5B9u;
    static constexpr std::uint64_t Mix2 = 0x94D049BB133111EBu;

    explicit TSplitMix64(std::uint64_t seed) : state_(seed) {}

    // The next 64-bit value.
    std::uint64_t Next();

    // An evenly distributed whole number in 0..bound-1 (bound >= 1), by rejection: a value x of
    // Next() is used only when x >= 2^64 mod bound, so that the accepted values fall into whole
    // runs of `bound` numbers; the result is x mod bound. For the lesson's bounds (up to 128) a
    // value is rejected with a probability below 2^-57, so in practice every draw takes one value.
    // A bound of 0 throws std::invalid_argument.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::uint64_t state_;
};
