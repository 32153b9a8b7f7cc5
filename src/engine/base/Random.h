#pragma once

#include <cstdint>

#include "engine/base/Current.h"

namespace engine {

/// The one source of chance. Its sequence depends on the seed alone, on every platform.
class Random : public Current<Random> {
public:
    /// Seeded by the system, so that no two runs are alike.
    Random();
    explicit Random(std::uint64_t seed);

    /// A real in [0, 1).
    static double next() { return current()._play.next(); }

    /// A real in [0, 1) for what is only seen, such as particles. It comes from a second sequence,
    /// so that a change of art does not change how a seeded game plays.
    static double nextForShow() { return current()._show.next(); }

private:
    struct Sequence {
        std::uint64_t state;
        double next();
    };

    Sequence _play;
    Sequence _show;
};

} // namespace engine
