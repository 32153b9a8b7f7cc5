#pragma once

#include <optional>
#include <string>

#include "engine/host/Result.h"

namespace engine {

/// Protected storage for secrets such as the account's password, by key. What is stored here is
/// never written into the application's plain storage.
class Credentials {
public:
    virtual ~Credentials() = default;

    virtual std::optional<std::string> read(const std::string& key) = 0;
    virtual Status store(const std::string& key, const std::string& secret) = 0;
    /// Erasing what is not there succeeds.
    virtual Status erase(const std::string& key) = 0;
};

} // namespace engine
