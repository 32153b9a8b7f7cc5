#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "core/utils/AlignUtil.h"
#include "engine/data/Value.h"
#include "engine/scene/Quad.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelResult.h"
#include "fendle/view/PictureRoom.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/Game.h"
#include "fendle/view/panels/LocalesPanel.h"
#include "fendle/view/panels/TutorialPanel.h"
#include "fendle/view/screens/GameScreen.h"
#include "fendle/view/screens/StartScreen.h"

namespace fendle {
namespace {

using engine::Value;

/// The shapes a device is turned through: 4:3 and 20:9, held either way, in pixels.
struct Shape {
    const char* name;
    engine::Point pixels;
};
constexpr Shape SHAPES[] = {{"landscape", {1024, 768}},
                            {"portrait", {768, 1024}},
                            {"landscape-wide", {1600, 720}},
                            {"portrait-tall", {720, 1600}}};

bool shown(const engine::DisplayObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (!object->visible() || object->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

/// The buttons a player could press in front: those of the pop-up on top, or of the screen
/// when none is open. The map's own level buttons scroll with it and are left out.
void collectButtons(engine::DisplayObject* object, std::vector<core::Button*>& buttons) {
    if (dynamic_cast<Map*>(object) != nullptr) {
        return;
    }
    if (auto* button = dynamic_cast<core::Button*>(object)) {
        if (button->isEnabled() && button->touchable() && shown(button)) {
            buttons.push_back(button);
        }
        return;
    }
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(object)) {
        for (int index = 0; index < container->numChildren(); ++index) {
            collectButtons(container->getChildAt(index), buttons);
        }
    }
}

engine::DisplayObject* front(const playtest::Showroom& room) {
    if (auto* popUp = Context::popUpManager().getPanel<core::Panel>()) {
        return popUp;
    }
    return Context::screensManager().getScreen(room.currentScreen()).get();
}

bool overlap(const engine::Rectangle& one, const engine::Rectangle& other, double slack) {
    return one.x + slack < other.right() && other.x + slack < one.right() &&
           one.y + slack < other.bottom() && other.y + slack < one.bottom();
}

/// In a level the board stands wholly on the stage and clear of the bars around it.
std::string boardMisfits(const GameScreen& screen, const engine::Rectangle& stage) {
    std::ostringstream out;
    // The board's cells, whatever its pieces' looks reach beyond them.
    const Board& cells = *screen.game()->board();
    const engine::Point corner = cells.localToGlobal({0, 0});
    const engine::Point far = cells.localToGlobal(
        {cells.columns() * Gem::GEM_SLOT_SIZE.x, cells.rows() * Gem::GEM_SLOT_SIZE.y});
    const engine::Rectangle board{corner.x, corner.y, far.x - corner.x, far.y - corner.y};
    constexpr double SLACK = 2;
    if (board.x < stage.x - SLACK || board.y < stage.y - SLACK ||
        board.right() > stage.right() + SLACK || board.bottom() > stage.bottom() + SLACK) {
        out << "the board at " << board.x << "," << board.y << " " << board.width << "x"
            << board.height << " off the stage; ";
    }
    const std::pair<const char*, const engine::DisplayObject*> bars[] = {
        {"moves", screen.movesLeftBar()}, {"stars", screen.starsBar()},
        {"tasks", screen.tasksBar()},     {"helpers", screen.helpersBar()},
        {"level", screen.levelBar()},     {"settings", screen.settingsBar()}};
    // The bars' own glows and shadows may touch the frame.
    constexpr double TOUCHING = 8;
    for (const auto& [name, bar] : bars) {
        if (bar != nullptr && shown(bar) && overlap(board, bar->getBounds(nullptr), TOUCHING)) {
            out << "the board covers the " << name << " bar; ";
        }
    }
    return out.str();
}

/// What of the view in front does not fit the stage: every button it offers must lie wholly on
/// it, and there must be at least one.
bool onStage(const engine::Rectangle& box, const engine::Rectangle& stage) {
    constexpr double SLACK = 2;
    return box.x >= stage.x - SLACK && box.y >= stage.y - SLACK &&
           box.right() <= stage.right() + SLACK && box.bottom() <= stage.bottom() + SLACK;
}

/// A lesson's text box and its arrow stand on the stage, over a board that does.
std::string lessonMisfits(const playtest::Showroom& room, const TutorialPanel& lesson) {
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    std::ostringstream out;
    if (!onStage(lesson.textBox()->getBounds(nullptr), stage)) {
        out << "the lesson's text box off the stage; ";
    }
    if (lesson.arrow() != nullptr && !onStage(lesson.arrow()->getBounds(nullptr), stage)) {
        out << "the lesson's arrow off the stage; ";
    }
    if (auto* screen = dynamic_cast<GameScreen*>(
            Context::screensManager().getScreen(room.currentScreen()).get())) {
        out << boardMisfits(*screen, stage);
    }
    return out.str();
}

std::string misfits(const playtest::Showroom& room) {
    if (auto* lesson = dynamic_cast<TutorialPanel*>(front(room))) {
        return lessonMisfits(room, *lesson);
    }
    std::vector<core::Button*> buttons;
    collectButtons(front(room), buttons);
    if (buttons.empty()) {
        return "no button to press";
    }
    constexpr double SLACK = 2;
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    std::ostringstream out;
    for (const core::Button* button : buttons) {
        const engine::Rectangle box = button->getBounds(nullptr);
        if (box.x < stage.x - SLACK || box.y < stage.y - SLACK ||
            box.right() > stage.right() + SLACK || box.bottom() > stage.bottom() + SLACK) {
            out << button->name() << " at " << box.x << "," << box.y << " " << box.width << "x"
                << box.height << " off a stage of " << stage.width << "x" << stage.height << "; ";
        }
    }
    const core::Panel* popUp = Context::popUpManager().getPanel<core::Panel>();
    if (popUp != nullptr && popUp->lockBackground) {
        const engine::Quad* backdrop = Context::popUpManager().backgroundScreen();
        const engine::Rectangle dark =
            backdrop != nullptr ? backdrop->getBounds(nullptr) : engine::Rectangle{};
        if (backdrop == nullptr || !shown(backdrop) || dark.x > stage.x + SLACK ||
            dark.y > stage.y + SLACK || dark.right() < stage.right() - SLACK ||
            dark.bottom() < stage.bottom() - SLACK) {
            out << "the backdrop at " << dark.x << "," << dark.y << " " << dark.width << "x"
                << dark.height << " leaves some of the stage uncovered; ";
        }
    }
    if (auto* screen = dynamic_cast<GameScreen*>(front(room))) {
        out << boardMisfits(*screen, stage);
    }
    return out.str();
}

void openPanel(OpenPanelEvent::Type id, Value initObj) {
    OpenPanelEvent event;
    event.initObj = std::move(initObj);
    event.centerOnScreen = false;
    Context::dispatcher()->dispatch(id, event);
}

void openAlert(OpenAlertEvent::Type id) {
    Context::dispatcher()->dispatch(id, OpenAlertEvent{});
}

Value wonLevel(int level) {
    LevelResult result;
    result.levelNo = level;
    result.score = 12500;
    result.bestScore = result.score;
    result.stars = 3;
    result.ending = std::string(GameModel::END_SUCCESS);
    result.tasksDone = true;
    result.scoreDone = true;
    return result.toObject();
}

/// Where the device is turned: a screen, or a pop-up over one.
struct View {
    const char* id;
    bool inLevel;
    std::function<void()> open;
};

/// Turning a device through 4:3 and 20:9, either way up, on each screen and under the pop-ups
/// of the main road, leaves every button of the view in front on the stage, the stage under a
/// pop-up wholly dimmed, and in a level the board on the stage and clear of the bars. The
/// pictures of the 20:9 shapes are kept for a person to look at.
TEST(Turning, LeavesEveryButtonOfTheViewInFrontOnTheStage) {
    PictureRoom game(playtest::Layout::Landscape);
    ASSERT_TRUE(game.started) << game.room.failure();
    constexpr int LEVEL = playtest::Showroom::LEVELS_DONE + 1;
    const View views[] = {
        {"mapScreen", false, [] {}},
        {"levelStarPanel", false, [] { openPanel(OpenPanelEvent::LEVEL_START_PANEL, LEVEL); }},
        {"levelEndPanel", false,
         [] { openPanel(OpenPanelEvent::LEVEL_END_PANEL, wonLevel(LEVEL - 1)); }},
        {"localesPanel", false, [] { openPanel(OpenPanelEvent::LOCALES_PANEL, Value()); }},
        {"gameScreen", true, [] {}},
        {"exitGameAlert", true, [] { openAlert(OpenAlertEvent::EXIT_GAME_ALERT); }},
        {"outOfMovesAlert", true, [] { openAlert(OpenAlertEvent::OUT_OF_MOVES_ALERT); }},
    };
    constexpr double OPENING = 1;
    constexpr double SETTLED = 3;
    for (const View& view : views) {
        game.room.closePopUps();
        if (view.inLevel && game.room.currentScreen() != GameApp::GAME_SCREEN) {
            ASSERT_TRUE(game.room.openLevel(LEVEL)) << view.id;
        } else if (!view.inLevel && game.room.currentScreen() != GameApp::MAP_SCREEN) {
            Context::gameModel().endGame(GameModel::END_EXIT);
            ASSERT_TRUE(game.room.runUntil(
                [&game] { return game.room.currentScreen() == GameApp::MAP_SCREEN; }, 30))
                << view.id;
            game.room.run(SETTLED);
            game.room.closePopUps();
        }
        view.open();
        game.room.run(OPENING);
        for (const Shape& shape : SHAPES) {
            game.room.host().resize(shape.pixels);
            game.room.run(SETTLED);
            EXPECT_EQ(misfits(game.room), "") << view.id << " " << shape.name;
            if (shape.pixels.x > 1024 || shape.pixels.y > 1024) {
                game.keep(std::string(view.id) + "-" + shape.name);
            }
        }
        game.room.host().resize(SHAPES[0].pixels);
        game.room.run(OPENING);
    }
}

/// A new player's first start on a device, turned the same way: the start screen's buttons,
/// the language panel that Play opens, and the first lesson of level 1.
TEST(Turning, LeavesTheFirstStartsButtonsOnTheStage) {
    playtest::Showroom room(
        {.layout = playtest::Layout::Landscape, .assets = TEST_ASSETS_FOLDER, .newPlayer = true});
    ASSERT_TRUE(room.start()) << room.failure();
    ASSERT_EQ(room.currentScreen(), GameApp::START_SCREEN);
    constexpr double SETTLED = 2;
    for (const std::string view : {"startScreen", "localesPanel", "tutorialPanel"}) {
        if (view == "localesPanel") {
            auto* start = room.find<StartScreen>();
            ASSERT_NE(start, nullptr);
            room.tap(*start->startGameButton());
            room.run(SETTLED);
            ASSERT_NE(Context::popUpManager().getPanel<LocalesPanel>(), nullptr);
        } else if (view == "tutorialPanel") {
            // The first language chosen leads into level 1 and its first lesson.
            room.tap(*Context::popUpManager().getPanel<LocalesPanel>()->items().front());
            ASSERT_TRUE(room.runUntil(
                [] { return Context::popUpManager().getPanel<TutorialPanel>() != nullptr; }, 30));
            room.run(SETTLED);
        }
        for (const Shape& shape : SHAPES) {
            room.host().resize(shape.pixels);
            room.run(SETTLED);
            EXPECT_EQ(misfits(room), "") << view << " " << shape.name;
            if (shape.pixels.x > 1024 || shape.pixels.y > 1024) {
                std::filesystem::create_directories(TEST_PICTURE_FOLDER);
                playtest::Showroom::writePng(room.picture(),
                                             std::filesystem::path(TEST_PICTURE_FOLDER) /
                                                 (view + "-" + shape.name + ".newPlayer.png"));
            }
        }
        room.host().resize(SHAPES[0].pixels);
        room.run(SETTLED);
    }
}

} // namespace
} // namespace fendle
