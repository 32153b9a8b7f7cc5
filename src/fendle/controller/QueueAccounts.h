#pragma once

#include "core/service/ServerQueue.h"

namespace fendle {

/// What the call queue asks of the game: the local store's records, and who plays now. Nothing
/// is sent while the player is unidentified or the device is offline.
class QueueAccounts : public core::ServerQueue::Accounts {
public:
    std::string activeAccount() override;
    engine::Value recordOf(const std::string& account) override;
    void flush() override;
    bool isDisabled() override;
    core::RemoteIdentity identity() override;
};

} // namespace fendle
