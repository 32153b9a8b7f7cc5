#pragma once

#include <functional>
#include <utility>

#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"

namespace core {

/// The call queue's accounts as the game has them: the local store's records, its active
/// account, and the player of `RemoteService`'s settings.
///
/// The game gives the test that disables sending: true while the player is unidentified or the
/// device is offline (the web build counts as always online).
class StoreAccounts : public ServerQueue::Accounts {
public:
    /// The store outlives this.
    StoreAccounts(StorageManager& store, std::function<bool()> isDisabled)
        : _store(store), _isDisabled(std::move(isDisabled)) {}

    std::string activeAccount() override { return _store.activeUser(); }
    engine::Value recordOf(const std::string& account) override { return _store.recordOf(account); }
    void flush() override { _store.flushData(); }
    bool isDisabled() override { return _isDisabled && _isDisabled(); }
    RemoteIdentity identity() override { return RemoteService::currentIdentity(); }

private:
    StorageManager& _store;
    std::function<bool()> _isDisabled;
};

} // namespace core
