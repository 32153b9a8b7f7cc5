/*
 * Collects the responders of a pending call and tells them its outcome once. The settled flag
 * guards every way in: after the first applyResult or applyFault, further outcomes and new
 * responders are dropped.
 */
#include "core/service/AsyncToken.h"

namespace core {

// Returns the very reference passed in, so a result bound to a temporary token does not outlive
// that temporary.
const TokenRef& AsyncToken::watch(const TokenRef& token, Responder::Handler result,
                                  Responder::Handler fault) {
    token->addResponder(Responder(std::move(result), std::move(fault)));
    return token;
}

// The result handlers set the count: with three of them and one fault handler, the second and
// third responders hear no fault, and surplus fault handlers are ignored.
const TokenRef& AsyncToken::multiWatch(const TokenRef& token,
                                       const std::vector<Responder::Handler>& results,
                                       const std::vector<Responder::Handler>& faults) {
    for (std::size_t index = 0; index < results.size(); ++index) {
        token->addResponder(
            Responder(results[index], index < faults.size() ? faults[index] : nullptr));
    }
    return token;
}

void AsyncToken::addResponder(Responder responder) {
    if (!_isSettled) {
        _responders.push_back(std::move(responder));
    }
}

void AsyncToken::applyResult(const engine::Value& value) {
    if (_isSettled) {
        return;
    }
    // Set before any handler runs, so that a handler which settles the token again changes
    // nothing.
    _isSettled = true;
    _result = value;
    // A handler may add responders or drop the last reference to this token.
    const std::vector<Responder> responders = _responders;
    for (const Responder& responder : responders) {
        responder.result(value);
    }
}

void AsyncToken::applyFault(const engine::Value& value) {
    if (_isSettled) {
        return;
    }
    _isSettled = true;
    // Copied for the same reason as in applyResult.
    const std::vector<Responder> responders = _responders;
    for (const Responder& responder : responders) {
        responder.fault(value);
    }
}

} // namespace core
