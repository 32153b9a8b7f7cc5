#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/motion/Keyframes.h"

namespace engine {

/// Reads the fields of our JSON formats: a missing field gives its fallback, a field of the
/// wrong kind throws `JsonFields::Bad`, which the format's reader turns into its error text.
struct JsonFields {
    using Json = nlohmann::json;

    struct Bad : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static double number(const Json& object, const char* key, double fallback = 0);
    /// A missing or null field gives the empty text.
    static std::string text(const Json& object, const char* key);
    static bool flag(const Json& object, const char* key, bool fallback);
    /// An array; missing, an empty one.
    static const Json& list(const Json& object, const char* key);
    /// An object; missing, an empty one.
    static const Json& table(const Json& object, const char* key);

    /// Parses a document that must be an object.
    static Json parseObject(std::string_view json);

    // Rigs and clips share one shape of key: {"frame": 12, "ease": "quadOut", ...}, followed by
    // the properties that the key sets. Each property follows only the keys that set it.

    /// The most frames a second that an animation may count in, so that catching up after a
    /// pause steps through a bounded number of frames.
    static constexpr int MAX_FRAME_RATE = 240;

    /// A frame, which must be a whole number of at least 0.
    static int frameNumber(const Json& frame);
    /// The object's frame number under the key, or the fallback when it has none.
    static int frameNumber(const Json& object, const char* key, int fallback);
    /// The object's `frameRate`, above 0 and at most `MAX_FRAME_RATE`.
    static double frameRate(const Json& object, double fallback);
    /// The key's time, its frame times `timePerFrame`, and its easing.
    static NumberKey keyAt(const Json& key, double timePerFrame);
    /// When the key sets the property, a key of its value times `factor` joins `keys`.
    static void addNumberKey(const Json& key, NumberKey at, const char* property,
                             std::vector<NumberKey>& keys, double factor = 1);
};

} // namespace engine
