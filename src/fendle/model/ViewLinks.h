#pragma once

#include <functional>

#include "core/managers/PopUpManager.h"
#include "engine/base/Geometry.h"

namespace fendle {

/// The few settings and actions of views that the models consult.
///
/// Views stand on the models and include them, never the other way round; so each view that a
/// model asks something of points its entry here at its own setting or action when it is set
/// up. Until then every entry answers as the build does with that view switched off.
struct ViewLinks {
    ViewLinks() = delete;

    /// `ENABLE_LIFE_GIFT` of the gifts panel: lives may be sent to friends at all.
    static inline std::function<bool()> isLifeGiftEnabled = [] { return false; };
    /// `ENABLE_DAILY_BONUS` of the map screen: the daily bonus may open by itself.
    static inline std::function<bool()> isDailyBonusEnabled = [] { return false; };
    /// `shownAutomatically` of the deals panel: it has opened by itself in this run.
    static inline std::function<bool()> wasDealShownAutomatically = [] { return false; };

    /// Makes the tutorial overlay; none leaves a step without one.
    static inline core::PopUpManager::PanelFactory tutorialPanel;
    /// Whether a stage point lies in a touch hole of the overlay (`isInBubble` of its class).
    static inline std::function<bool(core::Panel& overlay, engine::Point point)> isInTouchBubble;
    /// Lets the world map be dragged, or holds it still (`enabled` of its touch sheet).
    static inline std::function<void(bool draggable)> setMapDraggable = [](bool) {};
    /// Empties the remembered selection of the pre-level booster selector.
    static inline std::function<void()> clearSelectedBoosters = [] {};
    /// The size of one board cell, in board units (`GEM_SLOT_SIZE` of the pieces).
    static inline std::function<engine::Point()> gemSlotSize = [] { return engine::Point{70, 70}; };
};

} // namespace fendle
