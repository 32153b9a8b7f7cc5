/*
 * Keeps the key-value store and the credentials in maps that last as long as their objects. Writes
 * to the key-value store can fail, by the switch or by the capacity; the credentials have neither
 * limit.
 */
#include "hosts/common/MemoryStores.h"

namespace hosts {

using engine::Failure;

std::optional<std::string> MemoryKeyValueStore::get(const std::string& key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? std::nullopt : std::optional(found->second);
}

// Both checks come before the write, so a refused value leaves the old one in place. A total equal
// to the capacity still fits.
engine::Status MemoryKeyValueStore::set(const std::string& key, const std::string& value) {
    if (_isRefusing) {
        return Failure{.kind = Failure::Kind::Refused, .message = "the store is switched off"};
    }
    if (sizeWith(key, value) > _capacity) {
        return Failure{.kind = Failure::Kind::Full, .message = "the store is full"};
    }
    _entries[key] = value;
    return {};
}

engine::Status MemoryKeyValueStore::remove(const std::string& key) {
    if (_isRefusing) {
        return Failure{.kind = Failure::Kind::Refused, .message = "the store is switched off"};
    }
    // Removing a key that isn't there succeeds too.
    _entries.erase(key);
    return {};
}

// Gives the total as it would be after the write, so the key's old value is left out. With a=12
// and b=3 stored, writing a=4567 counts 5 + 2 = 7 bytes.
std::size_t MemoryKeyValueStore::sizeWith(const std::string& key, const std::string& value) const {
    std::size_t size = key.size() + value.size();
    for (const auto& [otherKey, otherValue] : _entries) {
        if (otherKey != key) {
            size += otherKey.size() + otherValue.size();
        }
    }
    return size;
}

std::optional<std::string> MemoryCredentials::read(const std::string& key) {
    const auto found = _secrets.find(key);
    return found == _secrets.end() ? std::nullopt : std::optional(found->second);
}

engine::Status MemoryCredentials::store(const std::string& key, const std::string& secret) {
    _secrets[key] = secret;
    return {};
}

engine::Status MemoryCredentials::erase(const std::string& key) {
    _secrets.erase(key);
    return {};
}

} // namespace hosts
