#pragma once

#include <optional>
#include <string>

#include "engine/host/Result.h"

namespace engine {

/// The web's persistent store of texts by key, kept per site. It may refuse any write: when the
/// player has switched storage off, or it is full.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<std::string> get(const std::string& key) const = 0;
    virtual Status set(const std::string& key, const std::string& value) = 0;
    virtual Status remove(const std::string& key) = 0;
};

} // namespace engine
