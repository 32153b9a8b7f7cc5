#pragma once

#include <optional>

namespace core {

/// Values of a pop-up's properties that a transition starts from or ends at. A property that is
/// not set is left as it stands.
struct TransitionState {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<double> alpha;
};

/// How a pop-up comes and goes: it opens from `opening` to where it was placed, and closes to
/// `closing`; without `closing` it closes by playing its opening backwards. Neither set: it
/// shows and vanishes at once.
struct PanelTransition {
    std::optional<TransitionState> opening;
    std::optional<TransitionState> closing;

    /// One set that the pop-up opens from and goes back to.
    static PanelTransition both(const TransitionState& state) { return {state, std::nullopt}; }
    bool isNone() const { return !opening && !closing; }
};

} // namespace core
