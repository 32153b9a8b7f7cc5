#pragma once

#include <string>

#include "engine/base/Actor.h"
#include "engine/data/Value.h"

namespace fendle {

/// What the game shows, told a few times a second for a script that plays it: the screen, the
/// pop-ups, the tutorial step, the buttons that a tap would reach, the map's level buttons and,
/// in a level, its board at rest. It only reads; it is on only when the build's setting
/// "playReport" names where it goes (`SetupMap::PLAY_REPORT`).
///
/// In the browser the name is a function of the page, called with the report's JSON text; on a
/// device it is a file of the application's storage, written anew each time.
class PlayReport : public engine::Actor {
public:
    static constexpr double INTERVAL = 0.2;

    explicit PlayReport(std::string destination);

    /// The report as it stands now.
    static engine::Value describe();

private:
    void tell();

    std::string _destination;
    int _count = 0;
};

} // namespace fendle
