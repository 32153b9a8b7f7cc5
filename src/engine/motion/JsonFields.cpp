/*
 * Takes typed values out of parsed JSON and throws `Bad` for a value of the wrong kind or out of
 * range. Fields are looked up with `find`, which also reports nothing found on a value that is not
 * an object, so such a value reads as one without fields. For animation keys, `keyAt` builds the
 * time and easing, and `addNumberKey` completes a copy of that key with the value of one property.
 */
#include "engine/motion/JsonFields.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view STEPPED = "step";
/// A day of frames at 30 a second, far beyond any animation, so that a frame fits any count.
constexpr long long MAX_FRAME = 30LL * 60 * 60 * 24;

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// The result refers into `object` or to a static empty value, so it must not be used after
// `object` is gone. A null field counts as the wrong kind here, while `text` takes null as
// missing.
const Json& member(const Json& object, const char* key, Json::value_t type) {
    static const Json EMPTY_OBJECT = Json::object();
    static const Json EMPTY_ARRAY = Json::array();
    const auto found = object.find(key);
    if (found == object.end()) {
        return type == Json::value_t::array ? EMPTY_ARRAY : EMPTY_OBJECT;
    }
    if (found->type() != type) {
        throw JsonFields::Bad(quoted(key) + " has the wrong kind of value");
    }
    return *found;
}

} // namespace

double JsonFields::number(const Json& object, const char* key, double fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_number()) {
        throw Bad(quoted(key) + " is not a number");
    }
    return found->get<double>();
}

std::string JsonFields::text(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw Bad(quoted(key) + " is not a text");
    }
    return found->get<std::string>();
}

bool JsonFields::flag(const Json& object, const char* key, bool fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        throw Bad(quoted(key) + " is not true or false");
    }
    return found->get<bool>();
}

const Json& JsonFields::list(const Json& object, const char* key) {
    return member(object, key, Json::value_t::array);
}

const Json& JsonFields::table(const Json& object, const char* key) {
    return member(object, key, Json::value_t::object);
}

Json JsonFields::parseObject(std::string_view json) {
    // With exceptions turned off, malformed input comes back as a discarded value. That is not an
    // object either, so one test catches both failures.
    Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    if (!document.is_object()) {
        throw Bad(document.is_discarded() ? "malformed JSON" : "not a JSON object");
    }
    return document;
}

int JsonFields::frameNumber(const Json& frame) {
    // The type is tested first, since `get` on a non-number would throw the library's own
    // exception instead of `Bad`. A frame written as 12.0 is stored as floating point and is
    // refused.
    if (!frame.is_number_integer() || frame.get<long long>() < 0 ||
        frame.get<long long>() > MAX_FRAME) {
        throw Bad("a frame is not a whole number");
    }
    return frame.get<int>();
}

int JsonFields::frameNumber(const Json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : frameNumber(*found);
}

double JsonFields::frameRate(const Json& object, double fallback) {
    const double rate = number(object, "frameRate", fallback);
    // The negated range also turns away NaN, and the fallback has to pass the same test.
    if (!(rate > 0 && rate <= MAX_FRAME_RATE)) {
        throw Bad("a frame rate must be above 0 and at most " + std::to_string(MAX_FRAME_RATE));
    }
    return rate;
}

NumberKey JsonFields::keyAt(const Json& key, double timePerFrame) {
    const auto frame = key.find("frame");
    if (frame == key.end()) {
        throw Bad("a key has no \"frame\"");
    }
    // With 1 / 30 per frame, frame 12 becomes time 0.4; with 1 per frame it stays 12.
    NumberKey at{frameNumber(*frame) * timePerFrame};
    const std::string ease = text(key, "ease");
    // "step" is not a curve of `Ease`, so it is set apart before the lookup, which would reject
    // it. A key that names no easing keeps the linear default of `NumberKey`.
    at.stepped = ease == STEPPED;
    if (!ease.empty() && !at.stepped) {
        const auto curve = easeNamed(ease);
        if (!curve) {
            throw Bad("unknown easing \"" + ease + "\"");
        }
        at.ease = *curve;
    }
    return at;
}

void JsonFields::addNumberKey(const Json& key, NumberKey at, const char* property,
                              std::vector<NumberKey>& keys, double factor) {
    if (key.contains(property)) {
        // `at` is a copy, so one key can be passed for several properties in turn. Keys are
        // appended in call order, whereas `sampleKeys` needs them in order of time.
        at.value = number(key, property) * factor;
        keys.push_back(at);
    }
}

} // namespace engine
