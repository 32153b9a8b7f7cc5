#pragma once

#include <string>

#include "engine/data/Value.h"
#include "server/Accounts.h"
#include "server/PlayerRecord.h"

namespace server {

/// What one queued call acts on: the player who sent it, their record, and the other players.
struct CallContext {
    Account& account;
    PlayerRecord& record;
    Accounts& accounts;
    double now;
};

/// The calls that the game queues and sends in batches, each applied by the rule of the model
/// that made it. A call that makes no sense (an unknown name, wrong arguments, a balance that is
/// short, a level not yet open) is refused with the reason, and changes nothing.
class QueuedCalls {
public:
    /// Empty when the call was applied; otherwise why it was not.
    static std::string apply(CallContext& context, const std::string& service,
                             const std::string& method, const engine::Value& params);
};

} // namespace server
