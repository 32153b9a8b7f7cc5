/*
 * Answers the call queue from the context's storage manager and the remote service; it keeps no
 * state, so each question is looked up afresh.
 */
#include "fendle/controller/QueueAccounts.h"

#include "core/managers/StorageManager.h"
#include "core/service/RemoteService.h"
#include "fendle/Context.h"

namespace fendle {

std::string QueueAccounts::activeAccount() {
    return Context::storageManager().activeUser();
}

engine::Value QueueAccounts::recordOf(const std::string& account) {
    return Context::storageManager().recordOf(account);
}

void QueueAccounts::flush() {
    Context::storageManager().flushData();
}

bool QueueAccounts::isDisabled() {
    // Either condition is enough: an identified player who is offline is disabled too.
    return Context::getIsUnidentified() || !Context::isOnline();
}

core::RemoteIdentity QueueAccounts::identity() {
    return core::RemoteService::currentIdentity();
}

} // namespace fendle
