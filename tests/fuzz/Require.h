#pragma once

#include <cstdio>
#include <cstdlib>

/// Stops the fuzzer with a message when a property of the code under test does not hold.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}
