#pragma once

#include <map>
#include <string>

#include "engine/host/Credentials.h"
#include "engine/host/KeyValueStore.h"

namespace hosts {

/// The web's store in memory, with a capacity in bytes and a switch that refuses every write.
class MemoryKeyValueStore : public engine::KeyValueStore {
public:
    static constexpr std::size_t UNLIMITED = static_cast<std::size_t>(-1);

    void setCapacity(std::size_t bytes) { _capacity = bytes; }
    void setRefusing(bool refusing) { _isRefusing = refusing; }

    std::optional<std::string> get(const std::string& key) const override;
    engine::Status set(const std::string& key, const std::string& value) override;
    engine::Status remove(const std::string& key) override;

private:
    std::size_t sizeWith(const std::string& key, const std::string& value) const;

    std::map<std::string, std::string> _entries;
    std::size_t _capacity = UNLIMITED;
    bool _isRefusing = false;
};

/// Secrets kept in memory for the run.
class MemoryCredentials : public engine::Credentials {
public:
    std::optional<std::string> read(const std::string& key) override;
    engine::Status store(const std::string& key, const std::string& secret) override;
    engine::Status erase(const std::string& key) override;

private:
    std::map<std::string, std::string> _secrets;
};

} // namespace hosts
