// The board played on its own, for looking into a rule or a report:
//
//     playtest trace --layout TEXT [--mode MODE] [--seed N] --chain "ROW,COLUMN ROW,COLUMN ..."
//     playtest bot [--plays N] [--seed FIRST] [--moves M] [--keep-going yes]
//     playtest levels [--from N] [--to N] [--plays N] [--seed N] [--data GAMEDATA.json]
//         [--plays-csv FILE] [--explore MOVES] [--keep-going yes]
//     playtest gallery DIR [--locale CODE] [--assets DIR] [--web-assets DIR]
//         [--only ID] [--layout NAME]
//     playtest journey [--build web|landscape|portrait] [--seed N] [--to N] [--assets DIR]
//         [--web-assets DIR] [--picture FILE] [--steps DIR]
//     playtest strip CLIP OUT.png [--every N] [--columns N] [--layout NAME]
//
// A trace plays one chain on the layout (six colours, a distant goal, no bonus bombs) and prints
// a line for each score event, "MILLISECONDS TYPE field=value ...", and last "board " and the
// board at rest as layout text. The bot plays random layouts and stops at the first broken rest,
// printing its seed and its actions; with `--keep-going yes` it prints every broken play and goes
// on. `levels` has the bot play the game's own levels, from the
// game data beside the program unless another is given, on every core, and prints for each level
// how often it was won and with how many stars, as CSV; it stops at the first broken rule or hang
// with the level and the seed of the play that shows it; `--plays-csv` writes a line for each
// play, with its score at every rest, and `--explore` gives each level more moves and a score
// level points out of reach, to see how many moves its goal takes; `--keep-going yes` counts a
// broken play as lost, lists it and goes on. The gallery opens every screen and pop-up of the
// running game in each of its layouts and writes DIR/ID.LAYOUT.png, failing on any missing art,
// layout, text or sound and on any text that does not fit (see Gallery.h). The journey plays the
// whole game as a new player, by taps and drags, from the start screen through every level, panel
// and tutorial to the sign after the last level (or to the map after level `--to`), and prints
// how far it came, or fails with the level and what was on screen where it got stuck; the last
// frame goes to `--picture` (see Journey.h). A strip lays every Nth frame of a full-frame clip
// side by side, shown over a level as the level's end shows it.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"
#include "fendle/model/GameModel.h"
#include "playtest/Bot.h"
#include "playtest/Gallery.h"
#include "playtest/Journey.h"
#include "playtest/Levels.h"
#include "playtest/Strip.h"
#include "playtest/Table.h"

namespace {

constexpr double MOST_SECONDS = 60;

std::map<std::string, std::string> options(int argc, char** argv) {
    std::map<std::string, std::string> found;
    for (int index = 2; index + 1 < argc; index += 2) {
        found[argv[index]] = argv[index + 1];
    }
    return found;
}

/// The fields that each kind of score event carries; a kind not listed prints them all.
const std::vector<std::string_view>& carried(std::string_view type) {
    static const std::vector<
        std::pair<std::vector<std::string_view>, std::vector<std::string_view>>>
        FIELDS{{{"match"}, {"pos", "orderNo", "color"}},
               {{"destroyGem"}, {"pos", "row", "column", "color", "smash"}},
               {{"removeMovesBoms"}, {"pos", "row", "column", "color"}},
               {{"compactGem"}, {"row", "column"}},
               {{"stripedBombVictim", "hammerHit", "bomberHit", "scoreUseWand", "removeIce",
                 "removeGingerbread", "movesToStripe"},
                {"pos", "color"}},
               {{"removeCaptured", "matchCaptured"}, {"pos", "gemsNo"}},
               {{"removeCollectable"}, {"pos", "collectable"}},
               {{"combo"}, {"combos"}},
               {{"breakStone", "removeBlocker", "removeChocolate", "removeMuffin", "removeJelly",
                 "killBoss"},
                {"pos"}}};
    static const std::vector<std::string_view> ALL{
        "pos", "row", "column", "color", "orderNo", "gemsNo", "collectable", "smash", "combos"};
    for (const auto& [types, fields] : FIELDS) {
        if (std::find(types.begin(), types.end(), type) != types.end()) {
            return fields;
        }
    }
    return ALL;
}

/// The fields that the event carries, zeros included, as "name=value".
std::string fields(std::string_view type, const fendle::ScoreEvent& event) {
    std::ostringstream out;
    const std::pair<std::string_view, int> numbers[] = {{"row", event.row},
                                                        {"column", event.column},
                                                        {"color", event.color},
                                                        {"orderNo", event.orderNo},
                                                        {"gemsNo", event.gemsNo},
                                                        {"collectable", event.collectable},
                                                        {"smash", event.smash ? 1 : 0}};
    const char* gap = "";
    for (const std::string_view field : carried(type)) {
        out << gap;
        gap = " ";
        if (field == "pos") {
            out << "pos=" << std::lround(event.pos.x) << "," << std::lround(event.pos.y);
        } else if (field == "combos") {
            out << "combos=";
            for (std::size_t index = 0; index < event.combos.size(); ++index) {
                out << (index > 0 ? ";" : "") << event.combos[index].color << "x"
                    << event.combos[index].quantity;
            }
        }
        for (const auto& [name, value] : numbers) {
            if (field == name) {
                out << name << "=" << value;
            }
        }
    }
    return out.str();
}

int trace(const std::map<std::string, std::string>& given) {
    if (!given.contains("--layout") || !given.contains("--chain")) {
        std::cerr << "playtest trace needs --layout and --chain\n";
        return 2;
    }
    fendle::LevelVO level;
    level.mode = given.contains("--mode") ? given.at("--mode") : "score";
    const std::uint64_t seed = given.contains("--seed") ? std::stoull(given.at("--seed")) : 1;
    playtest::Table table(given.at("--layout"), level, seed);
    if (table.board().levelData().empty()) {
        std::cerr << "the layout cannot be read\n";
        return 2;
    }
    table.onScore([&table](std::string_view type, const fendle::ScoreEvent& event) {
        std::cout << table.now() << " " << type << " " << fields(type, event) << "\n";
    });
    std::vector<playtest::Cell> chain;
    std::istringstream cells(given.at("--chain"));
    std::string cell;
    while (cells >> cell) {
        const auto comma = cell.find(',');
        if (comma == std::string::npos) {
            std::cerr << "a cell is written ROW,COLUMN: " << cell << "\n";
            return 2;
        }
        chain.push_back({std::stoi(cell.substr(0, comma)), std::stoi(cell.substr(comma + 1))});
    }
    table.playChain(chain);
    if (!table.settle(MOST_SECONDS)) {
        std::cout << "the board never came to rest\n";
    }
    std::cout << "board " << table.text() << "\n";
    return 0;
}

int bot(const std::map<std::string, std::string>& given) {
    const int plays = given.contains("--plays") ? std::stoi(given.at("--plays")) : 1000;
    const std::uint64_t first = given.contains("--seed") ? std::stoull(given.at("--seed")) : 1;
    const int moves = given.contains("--moves") ? std::stoi(given.at("--moves")) : 12;
    const auto start = std::chrono::steady_clock::now();
    std::int64_t virtualMs = 0;
    int played = 0;
    int won = 0;
    int rescued = 0;
    int broken = 0;
    const bool keepGoing = given.contains("--keep-going") && given.at("--keep-going") == "yes";
    for (std::uint64_t seed = first; seed < first + static_cast<std::uint64_t>(plays); ++seed) {
        const playtest::Play play = playtest::playRandom(seed, moves);
        virtualMs += play.virtualMs;
        played += play.moves;
        won += play.goalMet ? 1 : 0;
        rescued += play.purchases;
        if (!play.ok) {
            std::cout << "broken: " << play.failure << "\n" << play.trace << "\n";
            if (!keepGoing) {
                return 1;
            }
            ++broken;
        }
    }
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << plays << " plays, " << played << " moves, " << won << " levels won, " << rescued
              << " rescues bought, " << virtualMs / 1000.0 << " s of play in " << real
              << " s: " << (virtualMs / 1000.0) / real << " times real time";
    if (keepGoing) {
        std::cout << ", " << broken << " broken";
    }
    std::cout << "\n";
    return broken == 0 ? 0 : 1;
}

/// The package beside the program's folder, as the content build leaves it.
std::filesystem::path packageBeside(const char* program) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path from = failed ? std::filesystem::absolute(program) : self;
    return from.parent_path().parent_path() / "assets";
}

/// The game data with more moves on every level, and the points of a score level out of reach,
/// so that each play shows how far the level's goal is and how the score grows move by move.
engine::Value explored(const engine::Value& gameData, int moreMoves) {
    auto copy = engine::Json::read(*engine::Json::write(gameData));
    engine::Value data = *copy;
    engine::Value rows = data["LEVELS"];
    for (std::size_t index = 0; index < rows.size(); ++index) {
        engine::Value row = rows[index];
        engine::Value settings = row[3];
        settings.set("moves", settings["moves"].asInt() + moreMoves);
        if (row[1].asText() == "score") {
            constexpr int OUT_OF_REACH = 1000;
            settings.set("score", settings["score"].asInt() * OUT_OF_REACH);
        }
        row.set(3, settings);
        rows.set(index, row);
    }
    data.set("LEVELS", rows);
    return data;
}

int levels(const char* program, const std::map<std::string, std::string>& given) {
    const std::filesystem::path data = given.contains("--data")
                                           ? std::filesystem::path(given.at("--data"))
                                           : packageBeside(program) / "mobileData.json";
    std::ifstream file(data);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const auto gameData = engine::Json::read(text);
    if (!file || !gameData || !(*gameData)["LEVELS"].isList()) {
        std::cerr << "no game data at " << data << "\n";
        return 2;
    }
    playtest::LevelsRun run;
    const std::pair<const char*, int*> numbers[] = {
        {"--from", &run.from}, {"--to", &run.to}, {"--plays", &run.plays}};
    for (const auto& [name, number] : numbers) {
        if (given.contains(name)) {
            *number = std::stoi(given.at(name));
        }
    }
    if (given.contains("--seed")) {
        run.seed = std::stoull(given.at("--seed"));
    }
    run.keepGoing = given.contains("--keep-going") && given.at("--keep-going") == "yes";
    engine::Value played = *gameData;
    if (given.contains("--explore")) {
        played = explored(*gameData, std::stoi(given.at("--explore")));
    }
    std::ofstream eachPlay;
    if (given.contains("--plays-csv")) {
        eachPlay.open(given.at("--plays-csv"));
        eachPlay << playtest::PLAY_HEADER << "\n";
        run.eachPlay = &eachPlay;
    }
    // The scoring table is the game's own, for every worker.
    fendle::GameModel::SCORING = played["SCORING"];
    std::cout << std::flush;
    return playtest::levelsCommand(played, run, std::cout, std::cerr);
}

int gallery(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "playtest gallery needs the folder for its pictures\n";
        return 2;
    }
    std::map<std::string, std::string> given;
    for (int index = 3; index + 1 < argc; index += 2) {
        given[argv[index]] = argv[index + 1];
    }
    playtest::Gallery::Options options{.folder = argv[2], .assets = packageBeside(argv[0])};
    if (given.contains("--locale")) {
        options.locale = given.at("--locale");
    }
    if (given.contains("--assets")) {
        options.assets = given.at("--assets");
    }
    if (given.contains("--web-assets")) {
        options.webAssets = given.at("--web-assets");
    }
    if (given.contains("--only")) {
        options.only = given.at("--only");
    }
    if (given.contains("--layout")) {
        options.layout = given.at("--layout");
    }
    if (!std::filesystem::exists(options.assets / "mobileData.json")) {
        std::cerr << "no package at " << options.assets << "\n";
        return 2;
    }
    playtest::Gallery pictures(options);
    const std::vector<playtest::GalleryFault> faults = pictures.run(std::cout);
    for (const playtest::GalleryFault& fault : faults) {
        std::cout << "FAULT " << fault.picture << ": " << fault.what << "\n";
    }
    std::cout << faults.size() << " faults\n";
    return faults.empty() ? 0 : 1;
}

int journey(const char* program, const std::map<std::string, std::string>& given) {
    playtest::JourneyRun run{.assets = packageBeside(program)};
    const std::string build = given.contains("--build") ? given.at("--build") : "web";
    const std::pair<const char*, playtest::Layout> builds[] = {
        {"web", playtest::Layout::Web},
        {"landscape", playtest::Layout::Landscape},
        {"portrait", playtest::Layout::Portrait}};
    const auto named = std::find_if(std::begin(builds), std::end(builds),
                                    [&build](const auto& each) { return build == each.first; });
    if (named == std::end(builds)) {
        std::cerr << "the build is web, landscape or portrait, not " << build << "\n";
        return 2;
    }
    run.layout = named->second;
    if (given.contains("--assets")) {
        run.assets = given.at("--assets");
    }
    if (given.contains("--web-assets")) {
        run.webAssets = given.at("--web-assets");
    }
    if (given.contains("--seed")) {
        run.seed = std::stoull(given.at("--seed"));
    }
    if (given.contains("--to")) {
        run.to = std::stoi(given.at("--to"));
    }
    if (given.contains("--picture")) {
        run.picture = given.at("--picture");
    }
    if (given.contains("--steps")) {
        run.steps = given.at("--steps");
    }
    if (!std::filesystem::exists(run.assets / "mobileData.json")) {
        std::cerr << "no package at " << run.assets << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const playtest::JourneyOutcome outcome = playtest::playJourney(run, std::cerr);
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "journey " << build << ": " << outcome.levelsWon << " levels won in "
              << outcome.plays << " plays, " << outcome.lifeWaits << " waits for a life, "
              << outcome.tutorials.size() << " tutorial steps, " << outcome.boostersUsed
              << " boosters taken, " << outcome.virtualSeconds / 3600 << " h of play in " << real
              << " s\n"
              << "tutorial steps:";
    for (const std::string& step : outcome.tutorials) {
        std::cout << " " << step;
    }
    std::cout << "\npop-ups:";
    for (const std::string& popUp : outcome.popUps) {
        std::cout << " " << popUp;
    }
    std::cout << "\n";
    if (!outcome.failure.empty()) {
        std::cout << "FAILED: " << outcome.failure << "\n";
        return 1;
    }
    return 0;
}

int strip(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "playtest strip needs the clip's name and the picture to write\n";
        return 2;
    }
    std::map<std::string, std::string> given;
    for (int index = 4; index + 1 < argc; index += 2) {
        given[argv[index]] = argv[index + 1];
    }
    playtest::StripOptions options{
        .assets = packageBeside(argv[0]), .clip = argv[2], .output = argv[3]};
    if (given.contains("--every")) {
        options.every = std::stoi(given.at("--every"));
    }
    if (given.contains("--columns")) {
        options.columns = std::stoi(given.at("--columns"));
    }
    if (given.contains("--layout")) {
        const std::string& name = given.at("--layout");
        options.layout = name == "web"        ? playtest::Layout::Web
                         : name == "portrait" ? playtest::Layout::Portrait
                                              : playtest::Layout::Landscape;
    }
    return playtest::writeStrip(options, std::cout) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "trace") {
        return trace(options(argc, argv));
    }
    if (command == "bot") {
        return bot(options(argc, argv));
    }
    if (command == "levels") {
        return levels(argv[0], options(argc, argv));
    }
    if (command == "gallery") {
        return gallery(argc, argv);
    }
    if (command == "journey") {
        return journey(argv[0], options(argc, argv));
    }
    if (command == "strip") {
        return strip(argc, argv);
    }
    std::cerr
        << "playtest trace --layout TEXT [--mode MODE] [--seed N] --chain \"ROW,COLUMN ...\"\n"
           "playtest bot [--plays N] [--seed FIRST] [--moves M] [--keep-going yes]\n"
           "playtest levels [--from N] [--to N] [--plays N] [--seed N] [--data GAMEDATA.json] "
           "[--plays-csv FILE] [--explore MOVES] [--keep-going yes]\n"
           "playtest gallery DIR [--locale CODE] [--assets DIR] [--web-assets DIR] [--only ID] "
           "[--layout NAME]\n"
           "playtest journey [--build web|landscape|portrait] [--seed N] [--to N] "
           "[--assets DIR] [--web-assets DIR] [--picture FILE] [--steps DIR]\n"
           "playtest strip CLIP OUT.png [--every N] [--columns N] [--layout NAME]\n";
    return 2;
}
