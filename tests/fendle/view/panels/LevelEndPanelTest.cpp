/*
 * Opens the level end panel on hand-made results and checks its texts, goals, stars and action
 * button. Each test builds a fixture, sends the result as the object of the open event, and runs
 * the host's clock before it reads the panel. Scores stored in the shared user model beforehand
 * also reach the panel, which is how a result and a stored record can be made to disagree.
 */
#include <gtest/gtest.h>

#include "engine/base/Actor.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelResult.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/panels/Goals.h"
#include "fendle/view/panels/LevelEndPanel.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

// A level with a mode goal beside its score goal, so that one can be done while the other is not;
// level 1 has no mode line.
constexpr int JELLY_LEVEL = 4;

LevelResult resultOf(int level, std::string_view ending, int score, int stars, bool tasksDone) {
    LevelResult result;
    result.levelNo = level;
    result.ending = ending;
    result.score = score;
    result.stars = stars;
    result.tasksDone = tasksDone;
    return result;
}

// Two seconds let the opening play out; 0 gives the panel before its stars have grown. Callers
// check the pointer for null before they use it.
LevelEndPanel* openOn(PanelFixture& game, const LevelResult& result, double seconds = 2) {
    game.open(OpenPanelEvent::LEVEL_END_PANEL, result.toObject());
    game.chain.host().run(seconds);
    return game.find<LevelEndPanel>();
}

TEST(LevelEndPanel, DrawsAWinAndAFailureInEveryLayout) {
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        LevelEndPanel* won = openOn(game, resultOf(1, GameModel::END_SUCCESS, 12500, 3, true));
        ASSERT_NE(won, nullptr) << game.layoutName();
        EXPECT_EQ(won->scoreText(), "Score: 12,500");
        EXPECT_EQ(won->goals()->modeMark(), nullptr) << "a score level has no mode line";
        game.keepPicture("levelEndPanel");
        won->close();
        // Lets the closing finish, so that the next search does not meet the winning panel.
        game.chain.host().run(1);

        LevelEndPanel* lost =
            openOn(game, resultOf(JELLY_LEVEL, GameModel::END_MOVESOUT, 0, 1, false));
        ASSERT_NE(lost, nullptr);
        EXPECT_EQ(lost->titleText(), "Level 4 failed");
        EXPECT_TRUE(lost->goals()->scoreDone());
        EXPECT_FALSE(lost->goals()->modeDone());
        game.keepPicture("levelEndPanel-failed");
    }
}

TEST(LevelEndPanel, PopsTheStarsOneAfterAnotherAndTheStoredStarsWin) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    Context::userModel().setCurrentLevel(1);
    Context::userModel().saveUserScore(2400, 3);
    // The result brings 0 stars and a score of 0 while the store holds 3 stars: the stars follow
    // the store, the score text follows the result.
    LevelEndPanel* panel = openOn(game, resultOf(1, GameModel::END_MOVESOUT, 0, 0, false), 0);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->fullStars().size(), 3U);
    game.chain.host().run(0.75);
    EXPECT_GT(panel->fullStars()[0]->scaleX(), 0);
    EXPECT_EQ(panel->fullStars()[1]->scaleX(), 0);
    EXPECT_EQ(panel->fullStars()[2]->scaleX(), 0);
    // This makes 2.25 seconds since the opening: at 0.75 the first star alone had begun to grow,
    // and now the third is at full size.
    game.chain.host().run(1.5);
    EXPECT_NEAR(panel->fullStars()[2]->scaleX(), 1, 1e-9);
    EXPECT_EQ(panel->scoreText(), "Score: 0");
}

TEST(LevelEndPanel, TryAgainClearsTheMapsEventsThenOpensTheLevelAgain) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    LevelEndPanel* panel = openOn(game, resultOf(2, GameModel::END_EXIT, 0, 0, false));
    ASSERT_NE(panel, nullptr);
    // Declared before the actor whose callbacks write to it, so that it is destroyed after the
    // actor.
    std::vector<std::string> said;
    engine::Actor map;
    map.listen(Context::dispatcher(), MapEvent::CLEAR_PENDING_EVENTS,
               [&said] { said.push_back("clearPendingEvents"); });
    map.listen(Context::dispatcher(), OpenPanelEvent::LEVEL_START_PANEL,
               [&said](const OpenPanelEvent& event) {
                   said.push_back("levelStarPanel " + event.initObj.asText() +
                                  (event.centerOnScreen ? " centred" : " at the corner"));
               });
    map.listen(Context::dispatcher(), OpenAlertEvent::NO_LIVES_ALERT,
               [&said] { said.push_back("noLivesAlert"); });
    game.tap(*panel->actionButton());
    // The whole list is compared, so a no-lives alert or a swapped order fails as well.
    const std::vector<std::string> order = {"clearPendingEvents", "levelStarPanel 2 at the corner"};
    EXPECT_EQ(said, order);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_FALSE(panel->actionButton()->isEnabled());
}

} // namespace
} // namespace fendle
