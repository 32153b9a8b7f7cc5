#pragma once

namespace fendle {

/// Routes the ids of the game's panels and alerts to their classes.
void routePanels();

} // namespace fendle
