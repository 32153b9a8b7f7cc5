/*
 * Each public operation asks libsecret first while `_usesKeyring` is set, and otherwise works on
 * one JSON object in a file. An error from the keyring clears that flag, so the same call is
 * finished in the file and later calls go straight there. A key that the keyring simply lacks is
 * an answer, not an error, and does not lead to the file.
 */
#include "hosts/desktop/DesktopCredentials.h"

#include <libsecret/secret.h>
#include <nlohmann/json.hpp>

#include "engine/base/Console.h"

namespace hosts {

using engine::Failure;

namespace {

constexpr const char* KEY_ATTRIBUTE = "key";

// The entry with the null name ends the attribute list for libsecret. The schema is static because
// callers get a pointer to it.
const SecretSchema* schema() {
    static const SecretSchema credentials = {"org.vovuzazuz.Credentials",
                                             SECRET_SCHEMA_NONE,
                                             {{KEY_ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                              {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                             0,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr};
    return &credentials;
}

/// Takes a libsecret error and tells whether there was one.
bool failed(GError* error) {
    // Frees the error after logging it, so callers must not use the pointer once this has returned
    // true.
    if (!error) {
        return false;
    }
    engine::Console::log(std::string("keyring: ") + error->message);
    g_error_free(error);
    return true;
}

} // namespace

DesktopCredentials::DesktopCredentials(std::string dataFolder, bool useKeyring)
    : _file(std::move(dataFolder), FileStorage::PRIVATE_MODE), _usesKeyring(useKeyring) {}

void DesktopCredentials::noteKeyringFailure() {
    _usesKeyring = false;
}

std::optional<std::string> DesktopCredentials::read(const std::string& key) {
    if (_usesKeyring) {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, KEY_ATTRIBUTE,
                                                    key.c_str(), nullptr);
        if (!failed(error)) {
            std::optional<std::string> found;
            // Null without an error means that the keyring has no such key, and `found` stays
            // empty.
            if (secret) {
                // The text is copied before libsecret's own function releases the buffer.
                found = secret;
                secret_password_free(secret);
            }
            return found;
        }
        noteKeyringFailure();
    }
    return readFromFile(key);
}

engine::Status DesktopCredentials::store(const std::string& key, const std::string& secret) {
    if (_usesKeyring) {
        GError* error = nullptr;
        const std::string label = "Vovuz Azuz: " + key;
        // An item with the same key attribute is replaced, so storing twice leaves one secret.
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   secret.c_str(), nullptr, &error, KEY_ATTRIBUTE, key.c_str(),
                                   nullptr);
        if (!failed(error)) {
            return {};
        }
        noteKeyringFailure();
    }
    return changeFile(key, secret);
}

engine::Status DesktopCredentials::erase(const std::string& key) {
    if (_usesKeyring) {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), nullptr, &error, KEY_ATTRIBUTE, key.c_str(), nullptr);
        // The call also returns false when nothing matched, so the error alone decides: erasing an
        // unknown key succeeds.
        if (!failed(error)) {
            return {};
        }
        noteKeyringFailure();
    }
    return changeFile(key, std::nullopt);
}

std::optional<std::string> DesktopCredentials::readFromFile(const std::string& key) const {
    const auto content = _file.read(FILE_NAME);
    if (!content) {
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // reads as no secret. `contains` must come before `[]`, which on a const object requires the
    // key to exist.
    const auto secrets = nlohmann::json::parse(engine::textOf(content.value()), nullptr, false);
    if (!secrets.is_object() || !secrets.contains(key) || !secrets[key].is_string()) {
        return std::nullopt;
    }
    return secrets[key].get<std::string>();
}

// Rewrites the whole object to change one entry. From {"a":"1"}, storing "2" under b writes
// {"a":"1","b":"2"}, and nullopt for a then leaves {"b":"2"}. An empty secret stays as an entry,
// since only nullopt removes one.
engine::Status DesktopCredentials::changeFile(const std::string& key,
                                              const std::optional<std::string>& secret) {
    nlohmann::json secrets = nlohmann::json::object();
    if (const auto content = _file.read(FILE_NAME)) {
        secrets = nlohmann::json::parse(engine::textOf(content.value()), nullptr, false);
        if (!secrets.is_object()) {
            secrets = nlohmann::json::object();
        }
    }
    if (secret) {
        secrets[key] = *secret;
    } else {
        secrets.erase(key);
    }
    return _file.write(FILE_NAME, engine::bytesOf(secrets.dump()));
}

} // namespace hosts
