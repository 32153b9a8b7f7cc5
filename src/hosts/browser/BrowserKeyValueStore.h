#pragma once

#include <map>

#include "engine/host/KeyValueStore.h"

namespace hosts {

/// The site's local storage, with a copy in memory.
///
/// Every value is kept in memory first, so that when the browser refuses to store it (storage
/// switched off, or full) play goes on from memory for as long as the page lasts; the refusal is
/// still reported.
class BrowserKeyValueStore : public engine::KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) const override;
    engine::Status set(const std::string& key, const std::string& value) override;
    engine::Status remove(const std::string& key) override;

private:
    /// What this page has changed; a missing value is one that it removed.
    std::map<std::string, std::optional<std::string>> _changed;
};

} // namespace hosts
