/*
 * Judges the stored copy of the game data by a single stamp text that joins a revision and an app
 * version. `needsServerCopy` and `heldCopy` both split it through `stored`, while `recordPackaged`
 * and `keep` write it through `stampText`, so its two halves must change together.
 */
#include "fendle/controller/GameDataCache.h"

#include <string_view>
#include <utility>

#include "core/managers/StorageManager.h"
#include "engine/base/Numbers.h"
#include "fendle/controller/GameDataFile.h"

namespace fendle {

GameDataCache::GameDataCache(core::StorageManager& store, std::string appVersion)
    : _store(store), _appVersion(std::move(appVersion)) {}

// "4|v1.0" gives revision 4 and version "v1.0". In a plain "4" no separator is found, so the whole
// text is the revision and the version stays empty, which both readers refuse.
GameDataCache::Stamp GameDataCache::stored() const {
    const std::string text = _store.soDataRev();
    const std::size_t separator = text.find(SEPARATOR);
    const std::string_view revision = std::string_view(text).substr(0, separator);
    const double number = engine::textToNumber(revision);
    Stamp stamp{.revision = engine::toInt(number)};
    if (separator != std::string::npos) {
        stamp.version = text.substr(separator + 1);
    }
    return stamp;
}

// Writes the stamp without any data, so `heldCopy` must still test the sections.
void GameDataCache::recordPackaged(int revision) {
    if (_store.soDataRev().empty()) {
        _store.setSoDataRev(stampText(revision));
    }
}

bool GameDataCache::needsServerCopy(int serverRevision) const {
    const Stamp stamp = stored();
    return stamp.revision < serverRevision || stamp.version.empty() || stamp.version != _appVersion;
}

engine::Value GameDataCache::heldCopy() const {
    const Stamp stamp = stored();
    engine::Value held = _store.soGameData();
    if (stamp.version.empty() || stamp.version != _appVersion || !GameDataFile::isComplete(held)) {
        return {};
    }
    return held;
}

void GameDataCache::keep(const engine::Value& gameData, int revision) {
    // The former state is put back at the end, so a caller that had already suspended flushing
    // stays suspended.
    const bool wasSuspended = _store.isFlushingSuspended();
    _store.setFlushingSuspended(true);
    _store.setSoDataRev(stampText(revision));
    _store.setSoGameData(gameData);
    _store.setFlushingSuspended(wasSuspended);
}

std::string GameDataCache::stampText(int revision) const {
    return engine::numberToText(revision) + SEPARATOR + _appVersion;
}

} // namespace fendle
