#pragma once

#include <memory>
#include <vector>

#include "core/service/Responder.h"

namespace core {

class AsyncToken;
using TokenRef = std::shared_ptr<AsyncToken>;

/// The pending outcome of one remote call, and the responders that wait for it.
///
/// A token settles once: the first result or fault reaches every responder in the order they were
/// added, and whatever comes after it, a second outcome or a responder added late, is ignored.
class AsyncToken {
public:
    static TokenRef make() { return std::make_shared<AsyncToken>(); }

    static const TokenRef& watch(const TokenRef& token, Responder::Handler result,
                                 Responder::Handler fault = nullptr);
    /// A responder for each result handler, with the fault handler of the same index, if any.
    static const TokenRef& multiWatch(const TokenRef& token,
                                      const std::vector<Responder::Handler>& results,
                                      const std::vector<Responder::Handler>& faults = {});

    void addResponder(Responder responder);
    bool hasResponder() const { return !_responders.empty(); }
    const std::vector<Responder>& responders() const { return _responders; }

    /// The last result applied; undefined until then.
    const engine::Value& result() const { return _result; }
    void setResult(engine::Value value) { _result = std::move(value); }
    bool isSettled() const { return _isSettled; }

    void applyResult(const engine::Value& value);
    void applyFault(const engine::Value& value);

private:
    std::vector<Responder> _responders;
    engine::Value _result;
    bool _isSettled = false;
};

} // namespace core
