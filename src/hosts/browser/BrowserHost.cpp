/*
 * Keeps secrets in a map in memory and turns down each social request with the same Unsupported
 * failure. Nothing here waits: secrets are read and changed on the spot.
 */
#include "hosts/browser/BrowserHost.h"

namespace engine {
namespace {

Failure unsupported() {
    return {.kind = Failure::Kind::Unsupported, .message = "The page has no login service"};
}

} // namespace

std::optional<std::string> BrowserHost::PageCredentials::read(const std::string& key) {
    const auto found = _secrets.find(key);
    return found == _secrets.end() ? std::nullopt : std::optional(found->second);
}

Status BrowserHost::PageCredentials::store(const std::string& key, const std::string& secret) {
    _secrets[key] = secret;
    return {};
}

Status BrowserHost::PageCredentials::erase(const std::string& key) {
    // An absent key counts as erased, so this succeeds too.
    _secrets.erase(key);
    return {};
}

void BrowserHost::NoSocial::signIn(const std::vector<std::string>&, Callback<const Status&> done) {
    // The callback runs before signIn returns, so the caller must be ready for its answer by then.
    done(unsupported());
}

void BrowserHost::NoSocial::requestPublishPermission(const std::string&,
                                                     Callback<const Status&> done) {
    done(unsupported());
}

void BrowserHost::NoSocial::requestProfile(Callback<const Result<std::string>&> done) {
    done(unsupported());
}

} // namespace engine
