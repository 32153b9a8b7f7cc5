#include "hosts/browser/BrowserFiles.h"

namespace engine {

void BrowserFiles::readAsset(const std::string& path, Callback<const Result<Bytes>&> done) {
    HttpRequest request{.url = assetAddress(path), .timeout = ASSET_TIMEOUT};
    _fetches.start(request, done.lifetime(),
                   [done](FetchOutcome outcome) { done(std::move(outcome).asset()); });
}

Result<Bytes> BrowserFiles::readStored(const std::string& name) {
    const auto found = _stored.find(name);
    if (found == _stored.end()) {
        return Failure{.kind = Failure::Kind::Missing, .message = "Nothing stored as " + name};
    }
    return found->second;
}

Status BrowserFiles::writeStored(const std::string& name, const Bytes& content) {
    _stored[name] = content;
    return {};
}

Status BrowserFiles::removeStored(const std::string& name) {
    _stored.erase(name);
    return {};
}

} // namespace engine
