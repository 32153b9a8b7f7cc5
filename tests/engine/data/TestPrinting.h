#pragma once

#include <ostream>

#include "engine/data/Json.h"
#include "engine/data/Value.h"

namespace engine {

/// Shows values in failed expectations as JSON.
inline void PrintTo(const Value& value, std::ostream* out) {
    const auto text = Json::write(value);
    *out << (text.ok() ? *text : "(" + text.error() + ")");
}

} // namespace engine
