#include <array>
#include <cstdint>
#include <filesystem>

#include <gmock/gmock.h>
// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "engine/data/Value.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

std::filesystem::path pictureFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
}

void keep(const engine::Bitmap& picture, const std::string& name) {
    std::filesystem::create_directories(pictureFolder());
    stbi_write_png((pictureFolder() / name).c_str(), picture.width, picture.height, 4,
                   picture.pixels.data(), picture.width * 4);
}

GameScreen* gameScreen() {
    return dynamic_cast<GameScreen*>(
        Context::screensManager().getScreen(GameApp::GAME_SCREEN).get());
}

struct Cell {
    int row;
    int column;
};

/// Level 3 of the web game, open for play: its chains of six and more leave bombs behind.
struct EffectsPicture {
    EffectsPicture() {
        const server::testing::Player player = chain.server.client().signIn("Ada");
        chain.start({.page = chain.webPage(player), .drawn = true});
        chain.host().resize({760, 650});
        EXPECT_TRUE(chain.runUntil([] { return Context::hasInstance() && gameScreen(); }, 40));
        EXPECT_TRUE(chain.runUntil(
            [] { return !Context::screensManager().currentScreenName().empty(); }, 40));
        if (!Context::container().has<ModelCalls>()) {
            Context::container().add<ModelCalls>(std::make_shared<ReportedCalls>());
        }
        Context::dispatcher()->addEventListener(
            OpenAlertEvent::LEVEL_GOAL_ALERT, engine::Owner::forever(),
            [](const OpenAlertEvent& alert) {
                AlertCallbacks::take(alert.initObj["onClose"].asInt())();
            });
        core::ScreenEvent event;
        event.screenName = std::string(GameApp::GAME_SCREEN);
        event.initObj = engine::Value::object({{"level", 3}, {"boosters", engine::Value::list()}});
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
        EXPECT_TRUE(chain.runUntil(
            [] {
                GameScreen* screen = gameScreen();
                return screen->game() && screen->game()->board() && Context::gameModel().playing();
            },
            40));
        EXPECT_TRUE(chain.runUntil([this] { return !board().locked() && board().stage(); }, 20));
        // The level's intro brings the board into view, as the level's start has it do.
        bool shown = false;
        gameScreen()->game()->playIntro([&shown] { shown = true; });
        EXPECT_TRUE(chain.runUntil([&shown] { return shown; }, 10));
        chain.host().run(1);
    }
    Board& board() { return *gameScreen()->game()->board(); }
    engine::Point onStage(Cell cell) {
        return board().localToGlobal(
            {(cell.column + 0.5) * Gem::GEM_SLOT_SIZE.x, (cell.row + 0.5) * Gem::GEM_SLOT_SIZE.y});
    }
    void draw(const std::vector<Cell>& cells) {
        chain.host().touchDown(1, onStage(cells.front()));
        chain.host().step();
        for (std::size_t index = 1; index < cells.size(); ++index) {
            chain.host().touchMove(1, onStage(cells[index]));
            chain.host().step();
        }
    }
    void tap(Cell cell) {
        chain.host().touchDown(1, onStage(cell));
        chain.host().step();
        chain.host().touchUp(1, onStage(cell));
        chain.host().step();
    }

    ChainFixture chain;
};

/// A chain of nine through a column bomb, ending on a row bomb: a person looks at the cross of
/// streaks from the last cell, the points that pop up, the praise over the board and the marks
/// of the bonus bombs to come.
TEST(EffectsPicture, ShowsTheBlastsPointsPraiseAndBonusMarksOfALongChain) {
    EffectsPicture picture;
    Board& board = picture.board();
    const std::vector<Cell> cells{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4},
                                  {3, 5}, {3, 6}, {4, 6}, {4, 5}};
    for (const Cell cell : cells) {
        Gem* gem = Board::at(board.allGemsMatrix(), cell.row, cell.column);
        ASSERT_NE(gem, nullptr);
        gem->setColor(2);
    }
    Board::at(board.allGemsMatrix(), 3, 2)->setType(Gem::COLUMN_BOMB_TYPE);
    Board::at(board.allGemsMatrix(), 4, 5)->setType(Gem::ROW_BOMB_TYPE);
    picture.draw(cells);
    picture.chain.host().run(0.4);
    keep(picture.chain.host().picture(), "effects.chain.png");
    picture.chain.host().touchUp(1, picture.onStage(cells.back()));
    picture.chain.host().step();
    // The blast leaves the last cell after eight steps of 70 ms; its streaks are mid-way.
    picture.chain.host().run(0.7);
    keep(picture.chain.host().picture(), "effects.blast.png");
    GameModel::SCORING = nullptr;
}

/// The dark backdrop of the pop-ups dims the board under an alert of the level and under the
/// level's end, by the backdrop's opacity, in every channel.
TEST(EffectsPicture, DimsTheBoardUnderAnAlertAndUnderTheLevelsEnd) {
    EffectsPicture picture;
    // The top-left cell, which the alert leaves uncovered.
    const engine::Point cell = picture.onStage({0, 0});
    const engine::Point pixels = picture.chain.host().size();
    const engine::Stage& stage = Context::stage();
    const int x = static_cast<int>(cell.x * pixels.x / stage.stageWidth());
    const int y = static_cast<int>(cell.y * pixels.y / stage.stageHeight());
    ASSERT_TRUE(x >= 0 && x < pixels.x && y >= 0 && y < pixels.y);
    const auto channels = [x, y](const engine::Bitmap& bitmap) {
        const std::uint8_t* at = bitmap.at(x, y);
        return std::array<double, 3>{double(at[0]), double(at[1]), double(at[2])};
    };
    const std::array<double, 3> bright = channels(picture.chain.host().picture());
    ASSERT_GT(bright[0] + bright[1] + bright[2], 90) << "the cell is lit enough to see a dimming";
    const double kept = 1 - core::PopUpManager::BACKGROUND_SCREEN_ALPHA;
    const auto expectDimmed = [&](const engine::Bitmap& bitmap, const char* what) {
        const std::array<double, 3> dim = channels(bitmap);
        for (std::size_t channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(dim[channel], bright[channel] * kept, 4) << what << ", channel " << channel;
        }
    };
    OpenAlertEvent alert;
    alert.initObj = engine::Value::object();
    Context::dispatcher()->dispatch(OpenAlertEvent::EXIT_GAME_ALERT, alert);
    picture.chain.host().run(1);
    ASSERT_EQ(Context::popUpManager().panelsNo(), 1);
    const engine::Bitmap underAlert = picture.chain.host().picture();
    keep(underAlert, "effects.dimmed.png");
    expectDimmed(underAlert, "under the alert");
    Context::popUpManager().closeAllPanels();
    picture.chain.host().run(1);
    const std::array<double, 3> again = channels(picture.chain.host().picture());
    EXPECT_NEAR(again[0], bright[0], 4) << "the dimming goes with the alert";
    // The clips of the level's end claim the backdrop while they play above the scene.
    Context::popUpManager().addBackgroundScreen();
    picture.chain.host().run(0.1);
    expectDimmed(picture.chain.host().picture(), "under the level's end");
    Context::popUpManager().removeBackgroundScreen();
}

/// The hammer and the wand over the board, half-way through their strokes.
TEST(EffectsPicture, ShowsTheHammerAndTheWandAtWork) {
    for (const std::string_view helper : {"smash", "wand"}) {
        EffectsPicture picture;
        Context::dispatcher()->dispatch(HelperEvent::EXECUTE_HELPER,
                                        {.helper = std::string(helper)});
        picture.chain.host().step();
        picture.tap({2, 3});
        picture.chain.host().run(0.5);
        keep(picture.chain.host().picture(), "effects." + std::string(helper) + ".png");
    }
}

/// Each intro of the web game a few frames after the board sets off, and as it lands.
TEST(EffectsPicture, ShowsTheBoardComingInWithEachIntro) {
    EffectsPicture picture;
    for (const int intro : {1, 2, 3}) {
        engine::Value config = Context::config();
        engine::Value settings = config["LEVEL_INTRO"];
        ASSERT_TRUE(settings.isObject());
        settings.set("allowedAnim", engine::Value::list({intro}));
        settings.set("showEveryGame", engine::Value::list({0, 100}));
        config.set("LEVEL_INTRO", settings);
        Context::registerConfig(config);
        bool over = false;
        gameScreen()->game()->playIntro([&over] { over = true; });
        const std::optional<Game::Intro> row = Game::introOf(intro);
        ASSERT_TRUE(row);
        picture.chain.host().run((row->delay - 20) / 30.0);
        keep(picture.chain.host().picture(), "effects.intro" + std::to_string(intro) + ".wait.png");
        picture.chain.host().run(23 / 30.0);
        keep(picture.chain.host().picture(),
             "effects.intro" + std::to_string(intro) + ".coming.png");
        ASSERT_TRUE(picture.chain.runUntil([&over] { return over; }, 10));
    }
}

/// A winning chain with moves left: the sparks fly from the moves counter to the pieces that
/// the ending turns into bombs.
TEST(EffectsPicture, ShowsTheMovesLeftFlyingOntoTheBoardAtTheEnding) {
    EffectsPicture picture;
    // Points enough for the goal at the first chain.
    GameModel::SCORING = PlayContext::json(R"({"match": [1000]})");
    const std::vector<Cell> cells{{3, 0}, {3, 1}, {3, 2}};
    for (const Cell cell : cells) {
        Board::at(picture.board().allGemsMatrix(), cell.row, cell.column)->setColor(1);
    }
    picture.draw(cells);
    picture.chain.host().touchUp(1, picture.onStage(cells.back()));
    picture.chain.host().step();
    Game* game = gameScreen()->game();
    const auto sparkFlies = [game] {
        for (int index = 0; index < game->numChildren(); ++index) {
            if (dynamic_cast<engine::MovieClip*>(game->getChildAt(index)) != nullptr) {
                return true;
            }
        }
        return false;
    };
    const bool flies = picture.chain.runUntil(sparkFlies, 20);
    GameModel::SCORING = nullptr;
    ASSERT_TRUE(flies);
    picture.chain.host().run(0.6);
    keep(picture.chain.host().picture(), "effects.ending.png");
    picture.chain.host().run(0.3);
    keep(picture.chain.host().picture(), "effects.ending.later.png");
}

} // namespace
} // namespace fendle
