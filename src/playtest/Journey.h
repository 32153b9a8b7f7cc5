#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "playtest/Showroom.h"

namespace playtest {

/// A new player's way through the whole game: which build, from which seed, and how far.
struct JourneyRun {
    Layout layout = Layout::Web;
    /// The package, and the web build's own, as for the showroom.
    std::filesystem::path assets;
    std::filesystem::path webAssets;
    std::uint64_t seed = 1;
    /// The last level to finish; 0 for every level, when the run ends at the sign after the last.
    int to = 0;
    /// Where the last frame is written, at the end or where the run got stuck, when given.
    std::filesystem::path picture;
    /// A folder for a frame of each tutorial step as it first shows, `STEP.png`, when given.
    std::filesystem::path steps;
};

/// How far the player came, and how.
struct JourneyOutcome {
    /// Empty when the player came to the end; else the level and what was on screen.
    std::string failure;
    int levelsWon = 0;
    /// Levels started, retries counted.
    int plays = 0;
    /// Times the player had no life left and waited for one.
    int lifeWaits = 0;
    /// Boosters taken as the lessons give them.
    int boostersUsed = 0;
    /// The tutorial steps shown, in order.
    std::vector<std::string> tutorials;
    /// The pop-ups that came up, by class, in the order in which each first came.
    std::vector<std::string> popUps;
    double virtualSeconds = 0;
};

/// Plays the whole game as a new player does, on the headless host against a game server in the
/// process, under virtual time, with taps and drags alone: the start screen, the language panel,
/// the map, scrolled to each next level's button wherever it stands, the level's start panel,
/// each level played by the bot until it is won, retried after every loss (waiting for a life
/// when none is left, never buying one), every tutorial step followed as shown (a guided chain
/// drawn through its holes), and every other pop-up declined or closed. It ends on the map with
/// the sign after the last level in view, or on the map after level `to`. A line of progress goes
/// to `progress` for each level won.
JourneyOutcome playJourney(const JourneyRun& run, std::ostream& progress);

} // namespace playtest
