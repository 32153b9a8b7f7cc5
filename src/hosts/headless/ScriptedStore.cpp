/*
 * Answers each purchase through later(), as Unsupported or with the set outcome.
 */
#include "hosts/headless/ScriptedStore.h"

#include "hosts/common/Later.h"

namespace hosts {

void ScriptedStore::purchase(const engine::Purchase& purchase,
                             engine::Callback<const engine::Status&> done) {
    if (!_isSupported) {
        later(std::move(done),
              engine::Status(engine::Failure{.kind = engine::Failure::Kind::Unsupported,
                                             .message = "no store"}));
        return;
    }
    // Kept only past the support check, so purchases() leaves out those refused as Unsupported.
    _purchases.push_back(purchase);
    later(std::move(done), _outcome);
}

} // namespace hosts
