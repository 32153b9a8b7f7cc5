#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/motion/Easing.h"

namespace engine {

/// A key of one number of one property: the same shape in rigs, where times are seconds, and in
/// clips, where they are frames. The easing shapes the way to the next key; a stepped key holds.
struct NumberKey {
    double time = 0;
    double value = 0;
    Ease ease = Ease::Linear;
    bool stepped = false;
};

/// A key that switches something, held until the next key.
template <class Value>
struct SwitchKey {
    double time = 0;
    Value value{};
};

/// The keys' value at a time: held before the first and after the last, eased in between. The
/// keys are in order of time.
inline double sampleKeys(const std::vector<NumberKey>& keys, double time, double fallback) {
    if (keys.empty()) {
        return fallback;
    }
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](double t, const NumberKey& key) { return t < key.time; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    const NumberKey& key = *(after - 1);
    if (after == keys.end() || key.stepped || after->time <= key.time) {
        return key.value;
    }
    const double fraction = (time - key.time) / (after->time - key.time);
    return interpolate(key.value, after->value, ease(key.ease, fraction));
}

/// The value of the last switch at or before the time, or nothing before the first.
template <class Value>
const Value* switchAt(const std::vector<SwitchKey<Value>>& keys, double time) {
    const SwitchKey<Value>* found = nullptr;
    for (const auto& key : keys) {
        if (key.time > time) {
            break;
        }
        found = &key;
    }
    return found ? &found->value : nullptr;
}

template <class Key>
void sortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace engine
