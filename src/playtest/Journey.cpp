#include "playtest/Journey.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <typeinfo>
#include <utility>

#include "core/managers/ScreensManager.h"
#include "core/ui/Panel.h"
#include "engine/data/Json.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextField.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/controller/PlayReport.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/HelpersBar.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/game/Game.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/panels/BoostersSelector.h"
#include "fendle/view/panels/TutorialPanel.h"
#include "fendle/view/screens/GameScreen.h"
#include "fendle/view/screens/MapScreen.h"
#include "playtest/Bot.h"
#include "playtest/Levels.h"

namespace playtest {

using engine::Value;

namespace {

/// Virtual seconds between two looks at the screen when nothing asks for an answer.
constexpr double LOOK = 0.1;
/// A fading pop-up or overlay is let come in whole before it is touched.
constexpr double FADE_IN = 0.6;
/// What is on screen may stay the same this long before the player counts as stuck.
constexpr double STUCK_SECONDS = 90;
/// A level not won in so many plays counts as one the player cannot get past.
constexpr int MOST_PLAYS = 150;
/// The longest wait for a life.
constexpr double LIFE_WAIT_SECONDS = 4 * 3600;
/// A drag of the map lasts so long, and the map comes to rest after it in this time.
constexpr double DRAG_SECONDS = 0.5;
constexpr double DRAG_SETTLES = 1.5;
/// One frame, between the points of a chain.
constexpr double FRAME = 1.0 / hosts::HeadlessHost::FRAMES_PER_SECOND;

/// The endings of the buttons that decline an offer or close a pop-up, best first. A button that
/// buys is never among them.
constexpr std::string_view DECLINING[] = {"endGameButton", "closeButton",   "laterButton",
                                          "noButton",      "cancelButton",  "skipButton",
                                          "okButton",      "continueButton"};

/// The steps that teach an in-level booster, and the booster the player then takes.
constexpr std::pair<std::string_view, std::string_view> LESSONS[] = {
    {"level14_2_use", "smash"},
    {"level24_2_detonator", "detonator"},
    {"level28_1_wand", "wand"},
    {"level36_2_switch", "switch"}};

/// The steps of a start panel whose hole shows the booster that the lesson gives.
constexpr std::string_view PANEL_LESSONS[] = {"level7_1_bonusTile", "level17_1_extraMoves",
                                              "level47_1_rainbowTile"};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

engine::Point centreOf(const Value& box) {
    return {box[0].asNumber() + box[2].asNumber() / 2, box[1].asNumber() + box[3].asNumber() / 2};
}

/// A button's layout name without the portrait layout's mark: "LevelEndPanel.closeButton" in
/// every layout.
std::string layoutFree(std::string name) {
    constexpr std::string_view PORTRAIT = "_Portrait.";
    if (const std::size_t at = name.find(PORTRAIT); at != std::string::npos) {
        name.replace(at, PORTRAIT.size(), ".");
    }
    return name;
}

/// A button that a tap reaches, whose name ends so, or none.
const Value* buttonNamed(const Value& report, std::string_view end) {
    const Value& buttons = report["buttons"];
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const Value& button = buttons[index];
        if (button["reached"].asBool() && button["enabled"].asBool() &&
            endsWith(layoutFree(button["name"].asText()), end)) {
            return &button;
        }
    }
    return nullptr;
}

/// A button that a tap reaches, by its owner's class and, when given, its label.
const Value* buttonOf(const Value& report, std::string_view owner, std::string_view label = {}) {
    const Value& buttons = report["buttons"];
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const Value& button = buttons[index];
        if (button["reached"].asBool() && button["enabled"].asBool() &&
            button["owner"].asText() == owner &&
            (label.empty() || button["label"].asText() == label)) {
            return &button;
        }
    }
    return nullptr;
}

/// The pop-ups on the stage, the top one last.
void collectPanels(engine::DisplayObject& object, std::vector<core::Panel*>& panels) {
    if (!object.visible()) {
        return;
    }
    if (auto* panel = dynamic_cast<core::Panel*>(&object)) {
        panels.push_back(panel);
    }
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
        for (int index = 0; index < container->numChildren(); ++index) {
            collectPanels(*container->getChildAt(index), panels);
        }
    }
}

/// The texts shown in and below the object, joined.
void collectTexts(engine::DisplayObject& object, std::string& texts) {
    if (!object.visible()) {
        return;
    }
    if (auto* field = dynamic_cast<engine::TextField*>(&object); field && !field->text().empty()) {
        texts += (texts.empty() ? "\"" : " \"") + field->text() + "\"";
    }
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
        for (int index = 0; index < container->numChildren(); ++index) {
            collectTexts(*container->getChildAt(index), texts);
        }
    }
}

fendle::Game* gameInPlay() {
    auto* screen = dynamic_cast<fendle::GameScreen*>(
        fendle::Context::screensManager().getScreen(fendle::GameApp::GAME_SCREEN).get());
    return screen != nullptr && screen->game() != nullptr && screen->game()->board() != nullptr
               ? screen->game()
               : nullptr;
}

fendle::Map* mapShown() {
    auto* screen = dynamic_cast<fendle::MapScreen*>(
        fendle::Context::screensManager().getScreen(fendle::GameApp::MAP_SCREEN).get());
    return screen != nullptr ? screen->map() : nullptr;
}

/// The cells of a guided chain: the holes of the step, each a rectangle of cells, walked row by
/// row, every other row backwards, so that one finger goes through them all.
std::vector<Cell> guidedCells(const Value& holes) {
    std::vector<Cell> cells;
    for (std::size_t index = 0; index < holes.size(); ++index) {
        const Value& hole = holes[index];
        const bool listed = hole.isList();
        const int x = (listed ? hole[0] : hole["x"]).asInt();
        const int y = (listed ? hole[1] : hole["y"]).asInt();
        const int width = (listed ? hole[2] : hole["width"]).asInt();
        const int height = (listed ? hole[3] : hole["height"]).asInt();
        for (int row = y; row < y + height; ++row) {
            const bool backwards = (row - y) % 2 == 1;
            for (int step = 0; step < width; ++step) {
                cells.push_back({row, backwards ? x + width - 1 - step : x + step});
            }
        }
    }
    return cells;
}

class Journey {
public:
    Journey(const JourneyRun& run, std::ostream& progress)
        : _run(run),
          _progress(progress),
          _room(Showroom::Options{.layout = run.layout,
                                  .assets = run.assets,
                                  .webAssets = run.webAssets,
                                  .newPlayer = true,
                                  .seed = run.seed}) {}

    JourneyOutcome play() {
        if (!_room.start()) {
            _outcome.failure = "the game does not start: " + _room.failure();
            return _outcome;
        }
        const auto& levels = fendle::Context::levelsModel().levels();
        _last = levels.empty() ? 0 : static_cast<int>(levels.size()) - 1;
        if (_run.to > 0) {
            _last = std::min(_last, _run.to);
        }
        std::string seen;
        double sameSince = now();
        while (_outcome.failure.empty()) {
            const Value report = fendle::PlayReport::describe();
            if (finished(report)) {
                break;
            }
            note(report);
            const std::string state = summary(report);
            if (state != seen) {
                seen = state;
                sameSince = now();
            } else if (now() - sameSince > STUCK_SECONDS) {
                stuck("nothing changes", report);
                break;
            }
            if (!act(report)) {
                _room.run(LOOK);
            }
        }
        _outcome.levelsWon = fendle::Context::userModel().maxCompletedLevel();
        _outcome.virtualSeconds = now();
        if (!_run.picture.empty()) {
            Showroom::writePng(_room.picture(), _run.picture);
        }
        return _outcome;
    }

private:
    static double now() { return static_cast<double>(engine::Clock::current().now()) / 1000; }

    /// On the map with nothing over it, the last level won and, after the last of all, the sign
    /// in view.
    bool finished(const Value& report) {
        if (report["screen"].asText() != fendle::GameApp::MAP_SCREEN ||
            report["popUps"].size() > 0 || !report["tutorial"].asText().empty() ||
            fendle::Context::userModel().maxCompletedLevel() < _last) {
            return false;
        }
        if (_run.to > 0) {
            return true;
        }
        fendle::Map* map = mapShown();
        engine::DisplayObject* sign = map != nullptr ? map->moreLevelsSign() : nullptr;
        if (sign == nullptr || !sign->visible()) {
            return false;
        }
        const engine::Rectangle bounds = sign->getBounds(nullptr);
        const engine::Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        if (inView(bounds)) {
            // Seen, once nothing that takes a touch stands over the sign's middle and its words:
            // the loading curtain opens after the map has come in, and the bars keep clear.
            const double top = bounds.y + bounds.height / 4;
            for (const engine::Point at : {middle, engine::Point{bounds.x + bounds.width / 4, top},
                                           engine::Point{middle.x, top},
                                           engine::Point{bounds.x + bounds.width * 3 / 4, top}}) {
                if (!onMap(at, map)) {
                    constexpr double COVER_STAYS = 30;
                    if (_signCoveredSince < 0) {
                        _signCoveredSince = now();
                    } else if (now() - _signCoveredSince > COVER_STAYS) {
                        stuck("something stays over the sign after the last level", report);
                    }
                    return false;
                }
            }
            return true;
        }
        if (!scrollTowards(middle) && ++_stillDrags >= MOST_STILL_DRAGS) {
            stuck("the map cannot be scrolled to the sign after the last level", report);
        }
        return false;
    }

    /// A tap at the stage point would reach the map or something on it.
    static bool onMap(engine::Point point, const fendle::Map* map) {
        for (const engine::DisplayObject* at = fendle::Context::stage().hitTest(point);
             at != nullptr; at = at->parent()) {
            if (at == map) {
                return true;
            }
        }
        return false;
    }

    bool inView(const engine::Rectangle& bounds) const {
        const engine::Stage& stage = fendle::Context::stage();
        return bounds.width > 0 && bounds.x >= 0 && bounds.y >= 0 &&
               bounds.x + bounds.width <= stage.stageWidth() &&
               bounds.y + bounds.height <= stage.stageHeight();
    }

    /// The tutorial steps and pop-ups as they come, for the outcome; and the coins, which a
    /// player who buys nothing never spends.
    void note(const Value& report) {
        const int coins = report["player"]["coins"].asInt();
        if (coins < _coins) {
            stuck(std::to_string(_coins - coins) + " coins were spent", report);
        }
        _coins = coins;
        const std::string& step = report["tutorial"].asText();
        if (!step.empty() && step != _step) {
            _outcome.tutorials.push_back(step);
            _stepSince = now();
        }
        _step = step;
        const Value& popUps = report["popUps"];
        for (std::size_t index = 0; index < popUps.size(); ++index) {
            const std::string& name = popUps[index].asText();
            if (std::find(_outcome.popUps.begin(), _outcome.popUps.end(), name) ==
                _outcome.popUps.end()) {
                _outcome.popUps.push_back(name);
            }
        }
        const std::string& screen = report["screen"].asText();
        if (screen == fendle::GameApp::GAME_SCREEN && _screen != screen) {
            ++_outcome.plays;
            ++_playsOfLevel;
        }
        _screen = screen;
        const int won = fendle::Context::userModel().maxCompletedLevel();
        if (won > _reported) {
            _progress << "level " << won << " won in " << _playsOfLevel << " plays, "
                      << static_cast<int>(now()) << " s in\n"
                      << std::flush;
            _reported = won;
            _playsOfLevel = 0;
        }
        const std::string top = popUps.size() > 0 ? popUps[popUps.size() - 1].asText() : "";
        if (top != _topPopUp) {
            _topPopUp = top;
            _popUpSince = now();
        }
    }

    /// What the player sees, in a line: the screen, the pop-ups, the step, the level and its
    /// moves, the next level.
    static std::string summary(const Value& report) {
        std::ostringstream out;
        out << report["screen"].asText() << " [";
        const Value& popUps = report["popUps"];
        for (std::size_t index = 0; index < popUps.size(); ++index) {
            out << (index > 0 ? " " : "") << popUps[index].asText();
        }
        out << "] step '" << report["tutorial"].asText() << "' next level "
            << report["player"]["nextLevel"].asInt() << " lives "
            << report["player"]["lives"].asInt();
        if (report["level"].isObject()) {
            out << " level " << report["level"]["number"].asInt() << " moves "
                << report["level"]["movesLeft"].asInt() << " score "
                << report["level"]["score"].asInt() << " board";
            const Value& flags = report["level"]["board"]["flags"];
            for (const char* flag : {"settled", "playing", "locked", "moving", "endingInitiated"}) {
                out << " " << (flags[flag].asBool() ? "" : "not ") << flag;
            }
            if (const std::string& active = fendle::Context::gameModel().activeHelper();
                !active.empty()) {
                out << " booster " << active;
            }
        }
        return out.str();
    }

    void stuck(const std::string& why, const Value& report) {
        std::ostringstream out;
        out << "stuck on level " << fendle::Context::userModel().nextLevel() << ": " << why
            << "; on screen: " << summary(report);
        const Value& levels = report["mapLevels"];
        if (levels.size() > 0) {
            out << "; map buttons " << levels[0]["level"].asInt() << " to "
                << levels[levels.size() - 1]["level"].asInt();
            for (std::size_t index = 0; index < levels.size(); ++index) {
                const Value& level = levels[index];
                if (level["level"].asInt() == fendle::Context::userModel().nextLevel()) {
                    const Value& box = level["box"];
                    out << ", the next one at " << box[0].asInt() << "," << box[1].asInt();
                    if (!level["reached"].asBool()) {
                        const engine::DisplayObject* over =
                            fendle::Context::stage().hitTest(centreOf(box));
                        out << " under";
                        for (const engine::DisplayObject* at = over; at != nullptr;
                             at = at->parent()) {
                            out << " " << typeid(*at).name();
                        }
                    }
                }
            }
        }
        std::vector<core::Panel*> panels;
        collectPanels(fendle::Context::stage(), panels);
        if (!panels.empty()) {
            std::string texts;
            collectTexts(*panels.back(), texts);
            out << "; the pop-up on top says " << texts;
        }
        if (const auto* overlay = Showroom::find<fendle::TutorialPanel>(&fendle::Context::stage());
            overlay != nullptr && overlay->disablerScreen() != nullptr) {
            const auto holes = engine::Json::write(overlay->disablerScreen()->bubbles);
            out << "; the step's touch holes " << (holes ? *holes : std::string("?"));
        }
        out << "; buttons:";
        const Value& buttons = report["buttons"];
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            const Value& button = buttons[index];
            if (button["reached"].asBool()) {
                const Value& box = button["box"];
                out << " " << button["name"].asText() << "(" << button["label"].asText() << ") at "
                    << box[0].asInt() << "," << box[1].asInt() << " " << box[2].asInt() << "x"
                    << box[3].asInt();
            }
        }
        _outcome.failure = out.str();
    }

    /// Does what a player would do next; false when the game is left to go on.
    bool act(const Value& report) {
        if (report["screen"].asText() != fendle::GameApp::MAP_SCREEN ||
            report["popUps"].size() > 0) {
            // A cover is timed only while it lasts.
            _coveredSince = -1;
        }
        if (!report["tutorial"].asText().empty()) {
            return followStep(report);
        }
        const Value& popUps = report["popUps"];
        if (popUps.size() > 0) {
            return answer(report, popUps[popUps.size() - 1].asText());
        }
        const std::string& screen = report["screen"].asText();
        if (screen == fendle::GameApp::START_SCREEN) {
            return tapButton(buttonOf(report, "StartScreen", "Play"));
        }
        if (screen == fendle::GameApp::MAP_SCREEN) {
            return goToLevel(report);
        }
        _coveredSince = -1;
        if (screen == fendle::GameApp::GAME_SCREEN) {
            return playMove(report);
        }
        // Another screen, such as a promotion, is closed.
        return now() - _popUpSince >= FADE_IN && decline(report);
    }

    void tapStage(engine::Point point) {
        _room.host().tap(pixels(point));
        _room.run(LOOK);
    }

    bool tapButton(const Value* button) {
        if (button == nullptr) {
            return false;
        }
        tapStage(centreOf((*button)["box"]));
        return true;
    }

    engine::Point pixels(engine::Point point) {
        const engine::Stage& stage = fendle::Context::stage();
        const engine::Point size = _room.host().size();
        return {point.x * size.x / stage.stageWidth(), point.y * size.y / stage.stageHeight()};
    }

    /// One finger through the centres of the cells, a frame at each.
    void drawChain(fendle::Board& board, const std::vector<Cell>& cells) {
        hosts::HeadlessHost& host = _room.host();
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const engine::Point at = pixels(cellCentre(board, cells[index]));
            if (index == 0) {
                host.touchDown(1, at);
            } else {
                host.touchMove(1, at);
            }
            _room.run(FRAME);
            if (index + 1 == cells.size()) {
                host.touchUp(1, at);
            }
        }
        _room.run(LOOK);
    }

    /// A step is followed as it asks: a guided chain through its holes, a touch that closes a
    /// plain step, and where the overlay lets every touch through, the next move of the level.
    bool followStep(const Value& report) {
        if (now() - _stepSince < FADE_IN) {
            return false;
        }
        const fendle::TutorialVO* step = fendle::Context::tutorialsModel().currentTutorial();
        if (step == nullptr) {
            return false;
        }
        const std::string id = step->id;
        if (!_run.steps.empty() && _pictured.insert(id).second) {
            std::filesystem::create_directories(_run.steps);
            Showroom::writePng(_room.picture(), _run.steps / (id + ".png"));
        }
        // A step that stays after it was followed once is given time before the next try.
        constexpr double RETRY = 3;
        if (id == _followed && now() - _followedAt < RETRY) {
            return false;
        }
        const bool repeated = id == _followed;
        _followed = id;
        _followedAt = now();
        fendle::Game* game = gameInPlay();
        const bool onBoard =
            report["screen"].asText() == fendle::GameApp::GAME_SCREEN && game != nullptr;
        const bool simple = step->type == fendle::TutorialsModel::SIMPLE_CLICK_TUTORIAL;
        for (const auto& [lesson, booster] : LESSONS) {
            // A forced step lets the booster's button be pressed through it; after a plain one,
            // which takes the touch itself, the booster is taken at the next move.
            if (id == lesson && onBoard && !simple &&
                fendle::Context::gameModel().activeHelper() == booster) {
                // The booster is in hand: it is put to use, which ends the step.
                std::vector<Cell> chain = goalChain(fendle::Context::gameModel(), *game);
                if (applyBooster(*game->board(), chain)) {
                    return true;
                }
            }
            if (id == lesson && onBoard && (simple || !tapBooster(booster))) {
                _lesson = booster;
            } else if (id == lesson && onBoard) {
                return true;
            }
        }
        if (simple) {
            const Value& stage = report["stage"];
            tapStage({stage[0].asNumber() / 2, stage[1].asNumber() / 2});
            return true;
        }
        if (onBoard && step->boardBubble) {
            if (repeated) {
                stuck("the guided chain of the step " + id + " does not close it", report);
                return true;
            }
            if (!report["level"]["board"]["waiting"].asBool()) {
                _followed.clear();
                return false;
            }
            drawChain(*game->board(), guidedCells(step->touchBubbles));
            return true;
        }
        if (onBoard) {
            return playMove(report, true);
        }
        // Off the board a forced step's hole, where the overlay placed it, shows a button to
        // press: a map's level or a panel's button that a tap through the hole reaches.
        if (const Value* button = buttonInHole(report)) {
            if (std::find(std::begin(PANEL_LESSONS), std::end(PANEL_LESSONS), id) !=
                std::end(PANEL_LESSONS)) {
                ++_outcome.boostersUsed;
            }
            return tapButton(button);
        }
        if (repeated) {
            stuck("the step " + id + " shows no button through its holes", report);
        }
        return true;
    }

    /// A button, or a level of the map, that a tap reaches with its middle in a touch hole of the
    /// overlay shown.
    static const Value* buttonInHole(const Value& report) {
        const auto* overlay = Showroom::find<fendle::TutorialPanel>(&fendle::Context::stage());
        if (overlay == nullptr || overlay->disablerScreen() == nullptr) {
            return nullptr;
        }
        for (const char* list : {"buttons", "mapLevels"}) {
            const Value& buttons = report[list];
            for (std::size_t index = 0; index < buttons.size(); ++index) {
                const Value& button = buttons[index];
                if (button["reached"].asBool() &&
                    overlay->disablerScreen()->isInBubble(centreOf(button["box"]))) {
                    return &button;
                }
            }
        }
        return nullptr;
    }

    /// Presses the booster's button on the level's bar, while it is free or owned; a booster
    /// that would have to be bought is left alone.
    bool tapBooster(std::string_view booster) {
        const fendle::HelpersModel& helpers = fendle::Context::helpersModel();
        const fendle::HelperVO* record = helpers.getHelper(booster);
        auto* bar = Showroom::find<fendle::HelpersBar>(&fendle::Context::stage());
        core::Button* button = bar != nullptr ? bar->button(std::string(booster)) : nullptr;
        if (record == nullptr || button == nullptr || !button->isEnabled() ||
            (record->cost != 0 && helpers.getAmount(booster) == 0)) {
            return false;
        }
        const engine::Rectangle bounds = button->getBounds(nullptr);
        tapStage({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
        ++_outcome.boostersUsed;
        return true;
    }

    /// On a booster lesson's start panel, the boosters that the lesson gives for free are taken.
    bool takeFreeBoosters() {
        const int level = fendle::Context::userModel().nextLevel();
        if (!fendle::TutorialsModel::isBoosterTutorial(level)) {
            return false;
        }
        auto* selector = Showroom::find<fendle::BoostersSelector>(&fendle::Context::stage());
        if (selector == nullptr) {
            return false;
        }
        const fendle::HelpersModel& helpers = fendle::Context::helpersModel();
        for (const auto& button : selector->buttons()) {
            const fendle::HelperVO* record = helpers.getHelper(button->data().asText());
            if (record != nullptr && record->cost == 0 && button->isEnabled() &&
                !button->isSelected() && !_taken.contains(level)) {
                _taken.insert(level);
                const engine::Rectangle bounds = button->getBounds(nullptr);
                tapStage({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
                ++_outcome.boostersUsed;
                return true;
            }
        }
        return false;
    }

    /// A booster that waits for its piece is given one, or two for a swap: the first pieces of
    /// the chain the bot would draw.
    bool applyBooster(fendle::Board& board, const std::vector<Cell>& chain) {
        const std::string& active = fendle::Context::gameModel().activeHelper();
        const bool waits = active == "smash" || active == "wand" || active == "switch";
        if (!waits || chain.size() < 2) {
            return false;
        }
        tapStage(cellCentre(board, chain[0]));
        if (active == "switch") {
            tapStage(cellCentre(board, chain[1]));
        }
        _room.run(LOOK);
        return true;
    }

    /// The answer to the pop-up on top: play from a level's start panel, go on from its end
    /// panel, English from the languages, and no to everything else.
    bool answer(const Value& report, const std::string& popUp) {
        if (now() - _popUpSince < FADE_IN) {
            return false;
        }
        if (popUp == "LevelGoalAlert") {
            return false;
        }
        if (popUp == "LocalesPanel") {
            const Value* english = buttonOf(report, "LocaleItem", "English");
            return tapButton(english != nullptr ? english : buttonOf(report, "LocaleItem"));
        }
        if (popUp == "LevelStartPanel") {
            if (report["player"]["lives"].asInt() == 0) {
                return tapButton(buttonNamed(report, "closeButton"));
            }
            if (takeFreeBoosters()) {
                return true;
            }
            if (const Value* play = buttonNamed(report, ".playButton")) {
                if (_playsOfLevel > MOST_PLAYS) {
                    stuck("the level is not won in " + std::to_string(MOST_PLAYS) + " plays",
                          report);
                    return true;
                }
                return tapButton(play);
            }
            return false;
        }
        if (popUp == "LevelEndPanel") {
            // After a loss with no life left, the panel is closed and the player waits.
            if (report["player"]["lives"].asInt() == 0) {
                return tapButton(buttonNamed(report, "LevelEndPanel.closeButton"));
            }
            return tapButton(buttonNamed(report, "LevelEndPanel.continueButton"));
        }
        return decline(report);
    }

    /// Says no, or closes what is shown.
    bool decline(const Value& report) {
        for (std::string_view end : DECLINING) {
            if (const Value* button = buttonNamed(report, end)) {
                return tapButton(button);
            }
        }
        return false;
    }

    /// On the map: waits for a life when none is left, else scrolls to the next level's button
    /// and taps it.
    bool goToLevel(const Value& report) {
        if (fendle::Context::livesModel().fullLives() == 0) {
            ++_outcome.lifeWaits;
            const bool lived = _room.runUntil(
                [] { return fendle::Context::livesModel().fullLives() > 0; }, LIFE_WAIT_SECONDS);
            if (!lived) {
                stuck("no life comes back", report);
            }
            return true;
        }
        // After the last level the player only looks for the sign.
        if (fendle::Context::userModel().maxCompletedLevel() >= _last) {
            return false;
        }
        // What the last level left behind comes first: its end panel, a prompt.
        if (fendle::Map* map = mapShown(); map != nullptr && map->pendingEventsNo() > 0) {
            return false;
        }
        const int next = fendle::Context::userModel().nextLevel();
        const Value& buttons = report["mapLevels"];
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            const Value& button = buttons[index];
            if (button["level"].asInt() != next) {
                continue;
            }
            _missingSince = -1;
            const Value& box = button["box"];
            const engine::Rectangle bounds{box[0].asNumber(), box[1].asNumber(), box[2].asNumber(),
                                           box[3].asNumber()};
            if (button["reached"].asBool() && inView(bounds)) {
                _stillDrags = 0;
                constexpr double LONG_COVER = 10;
                if (_coveredSince >= 0 && now() - _coveredSince > LONG_COVER) {
                    _progress << "the button of level " << next << " was covered for "
                              << static_cast<int>(now() - _coveredSince) << " s\n";
                }
                _coveredSince = -1;
                tapStage(centreOf(box));
                return true;
            }
            if (inView(bounds)) {
                // Something stands over the button: the loading curtain, a pop-up on its way,
                // or a bar at the edge, which a drag takes the button away from.
                constexpr double COVER_GOES = 120;
                constexpr double DRAG_EVERY = 10;
                if (_coveredSince < 0) {
                    _coveredSince = _draggedAt = now();
                } else if (now() - _coveredSince > COVER_GOES) {
                    stuck("the level's button is covered", report);
                } else if (now() - _draggedAt > DRAG_EVERY) {
                    _draggedAt = now();
                    scrollTowards(centreOf(box));
                    return true;
                }
                return false;
            }
            if (!scrollTowards(centreOf(box))) {
                // The map is at its end and the button still out of view.
                if (++_stillDrags >= MOST_STILL_DRAGS) {
                    stuck("the map cannot be scrolled to the level's button", report);
                }
            } else {
                _stillDrags = 0;
            }
            return true;
        }
        // The map may still be coming in.
        constexpr double MAP_COMES = 10;
        if (_missingSince < 0) {
            _missingSince = now();
        } else if (now() - _missingSince > MAP_COMES) {
            stuck("the map has no button for the level", report);
        }
        return false;
    }

    /// Drags the map so that the point comes nearer the middle of the stage, as a finger would:
    /// at most a third of the stage a drag.
    /// Whether the point moved with the map; a map built anew meanwhile counts as moved.
    bool scrollTowards(engine::Point target) {
        const engine::Stage& stage = fendle::Context::stage();
        const engine::Point middle{stage.stageWidth() / 2, stage.stageHeight() / 2};
        const double reach = std::min(stage.stageWidth(), stage.stageHeight()) / 3;
        const auto clamp = [reach](double value) { return std::clamp(value, -reach, reach); };
        const engine::Point to{middle.x + clamp(middle.x - target.x),
                               middle.y + clamp(middle.y - target.y)};
        // The map and the point on it are followed by what stands there: a point that stays
        // put in the stage means the map did not move.
        const engine::Ref<fendle::Map> map = mapShown();
        if (map == nullptr) {
            return false;
        }
        const engine::Point before = map->globalToLocal(target);
        _room.host().drag(pixels(middle), pixels(to), DRAG_SECONDS);
        _room.run(DRAG_SETTLES);
        if (++_drags > MOST_DRAGS) {
            stuck("the map does not bring the level's button into view",
                  fendle::PlayReport::describe());
        }
        const engine::Point after = map->localToGlobal(before);
        constexpr double STILL = 1;
        return mapShown() != map.get() || std::abs(after.x - target.x) > STILL ||
               std::abs(after.y - target.y) > STILL;
    }

    /// The first cell of the chain where a touch would reach something other than the board.
    static const Cell* coveredCell(fendle::Board& board, const std::vector<Cell>& chain) {
        for (const Cell& cell : chain) {
            const engine::DisplayObject* hit =
                fendle::Context::stage().hitTest(cellCentre(board, cell));
            while (hit != nullptr && hit != &board) {
                hit = hit->parent();
            }
            if (hit == nullptr) {
                return &cell;
            }
        }
        return nullptr;
    }

    /// The bot's chain for the level's goal, when the board waits for one. Only the overlay of a
    /// step that lets every touch through may stand over the board.
    bool playMove(const Value& report, bool underStep = false) {
        _drags = 0;
        const Value& level = report["level"];
        fendle::Game* game = gameInPlay();
        if (!level.isObject() || game == nullptr ||
            (!underStep && !level["board"]["waiting"].asBool())) {
            return false;
        }
        fendle::Board& board = *game->board();
        if (underStep && !boardAtRest(board)) {
            return false;
        }
        std::vector<Cell> chain = goalChain(fendle::Context::gameModel(), *game);
        if (chain.empty()) {
            chain = boardsChain(board);
        }
        if (chain.empty()) {
            return false;
        }
        if (!underStep && applyBooster(board, chain)) {
            return true;
        }
        // The booster of a lesson that the step let go by is taken now, once.
        if (!underStep && !_lesson.empty()) {
            const std::string lesson = std::exchange(_lesson, {});
            if (tapBooster(lesson)) {
                return true;
            }
        }
        // A friend's bomb offered on a card over the board is taken, for nothing.
        if (coveredCell(board, chain) != nullptr && tapButton(buttonOf(report, "OfferBomb"))) {
            return true;
        }
        if (coveredCell(board, chain) != nullptr) {
            // Another chain, clear of what covers the board; else the player waits for the
            // cover to go, and is stuck when it stays.
            chain = findChain(board, LONGEST_CHAIN, [&board](const fendle::Gem& gem) {
                const std::vector<Cell> one{{gem.row(), gem.column()}};
                return coveredCell(board, one) == nullptr;
            });
            if (chain.empty() || coveredCell(board, chain) != nullptr) {
                return false;
            }
        }
        drawChain(board, chain);
        return true;
    }

    static constexpr int MOST_DRAGS = 200;
    static constexpr std::size_t LONGEST_CHAIN = 7;
    static constexpr int MOST_STILL_DRAGS = 3;

    JourneyRun _run;
    std::ostream& _progress;
    Showroom _room;
    JourneyOutcome _outcome;
    int _last = 0;
    int _reported = 0;
    int _playsOfLevel = 0;
    int _drags = 0;
    int _coins = 0;
    double _missingSince = -1;
    double _coveredSince = -1;
    double _signCoveredSince = -1;
    double _draggedAt = 0;
    /// Drags after which the button looked for stood where it was.
    int _stillDrags = 0;
    std::string _step;
    std::string _lesson;
    std::set<int> _taken;
    std::set<std::string> _pictured;
    std::string _screen;
    double _stepSince = 0;
    std::string _followed;
    double _followedAt = 0;
    std::string _topPopUp;
    double _popUpSince = 0;
};

} // namespace

JourneyOutcome playJourney(const JourneyRun& run, std::ostream& progress) {
    Journey journey(run, progress);
    return journey.play();
}

} // namespace playtest
