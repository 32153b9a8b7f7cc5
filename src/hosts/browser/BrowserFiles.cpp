/*
 * Reads packaged assets over the shared fetches and keeps stored files in a map in memory. An
 * asset's content or failure comes through the callback, while the calls for stored files answer
 * by their return value.
 */
#include "hosts/browser/BrowserFiles.h"

#include "hosts/common/Later.h"

namespace hosts {

void BrowserFiles::readAsset(const std::string& path,
                             engine::Callback<const engine::Result<engine::Bytes>&> done) {
    std::string address = assetAddress(path);
    // An empty address is how a path is turned down, and no fetch is started for it.
    if (address.empty()) {
        later(std::move(done), engine::Result<engine::Bytes>(
                                   engine::Failure{.kind = engine::Failure::Kind::Refused,
                                                   .message = "Outside the package: " + path}));
        return;
    }
    engine::HttpRequest request{.url = std::move(address), .timeout = ASSET_TIMEOUT};
    _fetches.start(request, done.lifetime(),
                   [done](FetchOutcome outcome) { done(std::move(outcome).asset()); });
}

engine::Result<engine::Bytes> BrowserFiles::readStored(const std::string& name) {
    const auto found = _stored.find(name);
    if (found == _stored.end()) {
        return engine::Failure{.kind = engine::Failure::Kind::Missing,
                               .message = "Nothing stored as " + name};
    }
    return found->second;
}

engine::Status BrowserFiles::writeStored(const std::string& name, const engine::Bytes& content) {
    _stored[name] = content;
    return {};
}

engine::Status BrowserFiles::removeStored(const std::string& name) {
    // Removing a name that is not there succeeds as well.
    _stored.erase(name);
    return {};
}

engine::Status BrowserFiles::renameStored(const std::string& from, const std::string& to) {
    // The entry is lifted out before it goes in under the new name, so the content is moved, a
    // file already called that is replaced, and renaming a file to its own name keeps it.
    auto found = _stored.extract(from);
    if (found.empty()) {
        return engine::Failure{.kind = engine::Failure::Kind::Missing,
                               .message = "Nothing stored as " + from};
    }
    _stored.insert_or_assign(to, std::move(found.mapped()));
    return {};
}

} // namespace hosts
