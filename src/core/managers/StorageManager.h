#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace core {

/// The player's local store: one root object with a record per account, the account that is
/// active and, on mobile, the cached game data and the gateways.
///
/// This one keeps the root in the web's persistent key-value store, under the store's name;
/// `MobileStorageManager` keeps it in one file of the application's storage. An empty name keeps
/// it in memory only. The store is read when it is made. Owners change their keys in the records
/// in place and then call `flushData`, which writes the whole root as one AMF3 value.
///
/// What it promises:
/// - A store that cannot be read, or that holds no root, is set aside under the name with
///   ".unreadable" appended before anything replaces it; the run starts from an empty root and
///   is saved as any other. Should setting it aside fail, it is never replaced.
/// - A write that the medium refuses, or that runs out of room, leaves the stored root as it was
///   and play goes on from memory; the next flush writes the whole root again.
/// - The account's service password and access token live in the host's protected credentials,
///   never in a record: a "password" or "token" member found in a record is moved there (and
///   stays while the credentials refuse it), and "awsAuth" is dropped.
class StorageManager {
public:
    /// The record key of the player until the server names them; the web build's only record.
    static inline std::string UNIDENTIFIED_ACCOUNT = "unidentified";
    static constexpr std::string_view ASIDE_SUFFIX = ".unreadable";

    enum class Secret { Password, Token };

    /// Where the root's bytes are kept, under the store's name.
    class Medium {
    public:
        enum class Reading { Missing, Read, Failed };

        virtual ~Medium() = default;
        /// The stored bytes, when `Read`; a failure is reported on the console.
        virtual Reading read(engine::Bytes& content) = 0;
        /// False, reported on the console, when the medium refuses.
        virtual bool write(const engine::Bytes& content) = 0;
        /// Moves what is stored to the name with `ASIDE_SUFFIX`; true when nothing is stored.
        virtual bool setAside() = 0;
    };

    /// Reads the root kept under that name, if any.
    explicit StorageManager(const std::string& storeName);
    virtual ~StorageManager();
    StorageManager(const StorageManager&) = delete;
    StorageManager& operator=(const StorageManager&) = delete;

    const std::string& storeName() const { return _storeName; }
    /// The root object, shared: changes to it are the store's.
    const engine::Value& data() const { return _root; }

    /// Writes the whole root now, unless flushing is suspended or there is no medium.
    void flushData();
    bool isFlushingSuspended() const { return _isFlushingSuspended; }
    /// Setting it to false flushes at once.
    void setFlushingSuspended(bool suspended);

    /// The active account's record, made (and flushed) when missing.
    engine::Value getUserData() { return recordOf(activeUser()); }
    engine::Value userData() { return getUserData(); }
    /// Any account's record, made (and flushed) when missing.
    engine::Value recordOf(const std::string& account);

    /// "unidentified", written, when none is stored.
    std::string activeUser();
    void setActiveUser(const std::string& account);

    std::string soDataRev() const { return _root["dataRev"].asText(); }
    void setSoDataRev(const std::string& revision);
    engine::Value soGameData() const { return _root["gameData"]; }
    /// Writes only when it is another object than the one stored.
    void setSoGameData(const engine::Value& gameData);
    engine::Value soGateways() const { return _root["gateways"]; }
    /// Always writes.
    void setSoGateways(const engine::Value& gateways);
    /// A guest's merge into an account whose outcome the game never heard: {guest, account}, or
    /// null. Kept so that the next sign-in to that account asks for it again.
    engine::Value pendingMerge() const { return _root["pendingMerge"]; }
    /// Null forgets it. Always writes.
    void setPendingMerge(const engine::Value& merge);

    std::optional<std::string> secret(const std::string& account, Secret which) const;
    /// The empty text erases it. False when the credentials refuse.
    bool setSecret(const std::string& account, Secret which, const std::string& text);

protected:
    /// Reads the root kept in the medium, if any.
    StorageManager(std::string storeName, std::unique_ptr<Medium> medium);

    /// The console line of a failure to read or write the medium.
    static void report(std::string_view what, std::string_view message);

private:
    void open();
    engine::Value users();
    bool moveSecretsOut();
    bool moveSecretsOut(const std::string& account, engine::Value& record);
    void writeRoot();

    std::string _storeName;
    std::unique_ptr<Medium> _medium;
    engine::Value _root = engine::Value::object();
    bool _isFlushingSuspended = false;
    /// What was stored could not be read, and must be kept before it is replaced.
    bool _mustSetAside = false;
};

} // namespace core
