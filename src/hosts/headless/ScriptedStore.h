#pragma once

#include <vector>

#include "engine/host/Store.h"

namespace hosts {

/// A store for tests: it keeps every purchase asked of it and answers each, at the clock's next
/// step, with the outcome set last. It answers success until told otherwise.
class ScriptedStore : public engine::Store {
public:
    bool isSupported() const override { return _isSupported; }
    void purchase(const engine::Purchase& purchase,
                  engine::Callback<const engine::Status&> done) override;

    /// Unsupported also makes every purchase fail as `Unsupported`.
    void setSupported(bool supported) { _isSupported = supported; }
    void setOutcome(engine::Status outcome) { _outcome = std::move(outcome); }
    const std::vector<engine::Purchase>& purchases() const { return _purchases; }

private:
    std::vector<engine::Purchase> _purchases;
    engine::Status _outcome;
    bool _isSupported = true;
};

} // namespace hosts
