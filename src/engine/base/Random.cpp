/*
 * Seeds and steps two independent sequences, each advanced only by its own draws.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {

std::uint64_t systemSeed() {
    std::random_device device;
    const std::uint64_t high = device();
    return high << 32 | device();
}

} // namespace

Random::Random() : Random(systemSeed()) {}

// Inverting the bits gives the second sequence a different start from the same seed.
Random::Random(std::uint64_t seed) : _play{seed}, _show{~seed} {}

// SplitMix64, of which the top 53 bits make the fraction.
double Random::Sequence::next() {
    std::uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    bits ^= bits >> 31;
    // The largest result is 1 - 2^-53, so 1 is never reached.
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

} // namespace engine
