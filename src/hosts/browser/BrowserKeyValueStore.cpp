/*
 * Keeps keys and values in the site's storage through the page's script, with this object's own
 * changes held in front of it. A write or removal is noted in memory before the storage is tried,
 * so later reads see it even if the storage turned it down, and the returned status tells of that
 * failure.
 */
#include "hosts/browser/BrowserKeyValueStore.h"

#include <cstdlib>

extern "C" {
char* browser_store_get(const char* key);
int browser_store_set(const char* key, const char* value);
int browser_store_remove(const char* key);
}

namespace hosts {
namespace {

// As the page's script numbers the outcomes of a write.
constexpr int REFUSED = 1;
constexpr int FULL = 2;

engine::Status statusOf(int outcome) {
    // Numbers other than these two count as success.
    if (outcome == FULL) {
        return engine::Failure{.kind = engine::Failure::Kind::Full,
                               .message = "The site's storage is full"};
    }
    if (outcome == REFUSED) {
        return engine::Failure{.kind = engine::Failure::Kind::Refused,
                               .message = "The site may not store data"};
    }
    return {};
}

} // namespace

std::optional<std::string> BrowserKeyValueStore::get(const std::string& key) const {
    if (const auto found = _changed.find(key); found != _changed.end()) {
        // A removed key is held here without a value, which hides whatever the storage may still
        // have.
        return found->second;
    }
    char* value = browser_store_get(key.c_str());
    if (!value) {
        return std::nullopt;
    }
    std::string text(value);
    std::free(value);
    return text;
}

engine::Status BrowserKeyValueStore::set(const std::string& key, const std::string& value) {
    _changed[key] = value;
    return statusOf(browser_store_set(key.c_str(), value.c_str()));
}

engine::Status BrowserKeyValueStore::remove(const std::string& key) {
    _changed[key] = std::nullopt;
    return statusOf(browser_store_remove(key.c_str()));
}

} // namespace hosts
