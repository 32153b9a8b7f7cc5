#pragma once

#include <string>

#include "engine/data/Value.h"

namespace core {
class StorageManager;
}

namespace fendle {

/// The copy of the game data that the mobile build keeps in its local store, with the revision
/// and the app version that it was stored by ("4|v1.0").
///
/// What it promises:
/// - A copy is held only once it has been read, so a bad file never reaches a later start.
/// - A held copy serves only the version of the app that stored it, and only while it still has
///   every section that a start needs.
/// - The packaged revision is recorded only while the store holds no revision at all.
class GameDataCache {
public:
    static constexpr char SEPARATOR = '|';

    struct Stamp {
        int revision = 0;
        /// Empty when the stored text names none.
        std::string version;
    };

    GameDataCache(core::StorageManager& store, std::string appVersion);

    Stamp stored() const;
    /// Records the revision of the packaged file, unless a revision is stored already.
    void recordPackaged(int revision);
    /// Whether the server's copy of that revision should be fetched: the held one is older,
    /// or was stored by another version of the app, or by none.
    bool needsServerCopy(int serverRevision) const;
    /// The held copy, when this version stored it; undefined otherwise.
    engine::Value heldCopy() const;
    /// Keeps a copy that has been read, with its revision, in one write of the store.
    void keep(const engine::Value& gameData, int revision);

private:
    std::string stampText(int revision) const;

    core::StorageManager& _store;
    std::string _appVersion;
};

} // namespace fendle
