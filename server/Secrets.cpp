/*
 * Assembles the server's keys at start and uses one of them to make and check digests. Loading
 * reads the key file, lets the environment override the two application secrets, draws what is
 * still absent, and writes the file back only if something was drawn. The digest key comes from
 * the file alone; if it changes, digests made earlier no longer match.
 */
#include "server/Secrets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/data/Json.h"
#include "server/SecureRandom.h"

namespace server {
namespace {

using engine::Failure;
using engine::Value;

constexpr std::size_t KEY_BYTES = 32;

// A variable that is set but empty gives the same result as one that is not set.
std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

engine::Result<Value> readKeys(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file gives an empty set, so that the first start draws its keys. A file that opens
    // but does not parse is a failure instead, since newly drawn keys would leave the earlier
    // digests without a match.
    if (!in) {
        return Value::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    auto keys = engine::Json::read(text.str());
    if (!keys || !keys->isObject()) {
        return Failure::damaged("the key file cannot be read: " + file.string());
    }
    return *keys;
}

/// Writes the file whole and then puts it in place, so that a stop halfway leaves the old one.
engine::Status writeKeys(const std::filesystem::path& file, const Value& keys) {
    const auto text = engine::Json::write(keys);
    const std::string temporary = file.string() + ".new";
    // The mode given here counts only when the file is created, so fchmod repeats it for a
    // temporary that an earlier run left behind.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Failure{.kind = Failure::Kind::Refused, .message = "cannot write " + temporary};
    }
    ::fchmod(fd, 0600);
    const bool written =
        ::write(fd, text->data(), text->size()) == static_cast<ssize_t>(text->size());
    // The content is forced to disk before the rename, so that the old file is not replaced by one
    // still partly unwritten.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced || ::rename(temporary.c_str(), file.c_str()) != 0) {
        return Failure{.kind = Failure::Kind::Full, .message = "cannot write " + file.string()};
    }
    return {};
}

/// The stored key of that name, drawn and stored when there is none.
std::string keyOf(Value& keys, const char* name, bool& changed) {
    std::string stored = keys[name].asText();
    if (!stored.empty()) {
        return stored;
    }
    // The flag is raised but not cleared here, so one drawn key among several is enough to have
    // the file written.
    changed = true;
    std::string drawn = SecureRandom::hex(KEY_BYTES);
    keys.set(name, drawn);
    return drawn;
}

} // namespace

engine::Result<Secrets> Secrets::load(const std::filesystem::path& dataFolder) {
    const auto file = dataFolder / FILE_NAME;
    auto keys = readKeys(file);
    if (!keys) {
        return keys.failure();
    }
    bool changed = false;
    Secrets secrets;
    secrets._mobile = fromEnvironment(MOBILE_VARIABLE);
    if (secrets._mobile.empty()) {
        secrets._mobile = keyOf(*keys, "mobileSecret", changed);
    }
    secrets._web = fromEnvironment(WEB_VARIABLE);
    if (secrets._web.empty()) {
        secrets._web = keyOf(*keys, "webSecret", changed);
    }
    secrets._digestKey = keyOf(*keys, "digestKey", changed);
    if (changed) {
        if (auto written = writeKeys(file, *keys); !written) {
            return written.failure();
        }
    }
    ::chmod(file.c_str(), 0600);
    return secrets;
}

std::string Secrets::digest(std::string_view text) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), _digestKey.data(), static_cast<int>(_digestKey.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += DIGITS[mac[i] >> 4];
        hex += DIGITS[mac[i] & 0xf];
    }
    return hex;
}

bool Secrets::matches(std::string_view text, std::string_view digest) const {
    // The stored digest must be in lower-case hexadecimal, as the digest method writes it. An
    // empty one matches nothing.
    return !digest.empty() && sameText(this->digest(text), digest);
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Differing bits are gathered over the whole length, with no exit at the first mismatch; only
    // unequal lengths return early.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace server
