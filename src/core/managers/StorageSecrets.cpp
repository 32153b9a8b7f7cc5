/*
 * Keeps each account's password and token in the host's credential store, apart from the account
 * records. Reads and writes form the same key from store name, account and kind. The argument-free
 * moveSecretsOut walks the users and hands each record to its overload, which stores what it finds
 * through setSecret; the returned flag tells whether anything was moved or erased.
 */
#include <array>
#include <utility>

#include "core/managers/StorageManager.h"
#include "engine/host/Host.h"

// Secrets of the accounts, which older records held in plain storage.

namespace core {
namespace {

using Secret = StorageManager::Secret;

constexpr std::array<std::pair<std::string_view, Secret>, 2> SECRET_MEMBERS = {
    std::pair{std::string_view("password"), Secret::Password},
    std::pair{std::string_view("token"), Secret::Token},
};
/// The statistics stream's credentials, which are held for the run only.
constexpr std::string_view DROPPED_MEMBER = "awsAuth";

// For store "main" and account "7" the password's key is "main/7/password". Secrets already kept
// are found only by this exact form.
std::string keyOf(const std::string& store, const std::string& account, Secret which) {
    return store + "/" + account + (which == Secret::Password ? "/password" : "/token");
}

} // namespace

std::optional<std::string> StorageManager::secret(const std::string& account, Secret which) const {
    // With no host there is nowhere to read from, which looks the same to the caller as no secret
    // kept.
    if (!engine::Host::exists()) {
        return std::nullopt;
    }
    return engine::Host::current().credentials().read(keyOf(_storeName, account, which));
}

bool StorageManager::setSecret(const std::string& account, Secret which, const std::string& text) {
    auto& credentials = engine::Host::current().credentials();
    const std::string key = keyOf(_storeName, account, which);
    // Empty text means removal, so no empty secret is ever stored.
    const engine::Status done =
        text.empty() ? credentials.erase(key) : credentials.store(key, text);
    if (!done) {
        report("Cannot keep a secret of the account: ", done.failure().message);
    }
    return done.isOk();
}

bool StorageManager::moveSecretsOut() {
    bool moved = false;
    for (const auto& [account, record] : _root["users"].members()) {
        engine::Value changing = record;
        // The call stands left of `||` so that it runs for every account; the other way round, the
        // first true would skip the rest.
        moved = moveSecretsOut(account, changing) || moved;
    }
    return moved;
}

bool StorageManager::moveSecretsOut(const std::string& account, engine::Value& record) {
    bool moved = record.erase(DROPPED_MEMBER);
    for (const auto& [member, which] : SECRET_MEMBERS) {
        // This points into the record, so it must not be read once the member is erased.
        const engine::Value* held = record.find(member);
        if (!held) {
            continue;
        }
        // A secret stays where it was until protected storage has taken it.
        if (held->asText().empty() || setSecret(account, which, held->asText())) {
            record.erase(member);
            moved = true;
        }
    }
    return moved;
}

} // namespace core
