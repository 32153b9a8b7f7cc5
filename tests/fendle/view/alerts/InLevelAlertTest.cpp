/*
 * Opens the alerts of a running level through their dispatcher events, draws each one in every
 * layout, and checks what paying for a rescue does to the alert. openAlert() runs the host for a
 * second after the event, so a test can look the alert up with find() right away.
 */
#include <gtest/gtest.h>

#include "engine/base/Actor.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/ModelsFixture.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/InLevelAlert.h"
#include "fendle/view/alerts/ShopAlerts.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

// The event carries no data of its own; its type alone chooses the alert.
void openAlert(PanelFixture& game, OpenAlertEvent::Type id) {
    Context::dispatcher()->dispatch(id, OpenAlertEvent{});
    game.chain.host().run(1);
}

TEST(InLevelAlerts, DrawInEveryLayout) {
    const std::pair<OpenAlertEvent::Type, const char*> alerts[] = {
        {OpenAlertEvent::OUT_OF_MOVES_ALERT, "outOfMovesAlert"},
        {OpenAlertEvent::MOVES_BLOW_ALERT, "movesBlowAlert"},
        {OpenAlertEvent::GINGERBREAD_ALERT, "gingerbreadAlert"},
        {OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT, "noPossibleMovesAlert"},
        {OpenAlertEvent::EXIT_GAME_ALERT, "exitGameAlert"},
    };
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        // A fresh game for each build, so no alert or layout is carried over.
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        for (const auto& [id, name] : alerts) {
            openAlert(game, id);
            auto* alert = game.find<core::Alert>();
            ASSERT_NE(alert, nullptr) << name;
            game.keepPicture(name);
            alert->close();
            // Gives the closed alert time to go. The lookup is by the base type, so one still
            // standing could be taken for the next.
            game.chain.host().run(1);
        }
    }
}

TEST(InLevelAlerts, ARescueThatIsPaidDisablesItsButtonAndOneThatIsNotLeavesItOn) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    // The booster's purchase is reported to the endpoints.
    Context::container().add<ModelCalls>(std::make_shared<RecordingCalls>());
    int checks = 0;
    engine::Actor board;
    board.listen(Context::dispatcher(), GameEvent::CHECK_ENDING_AND_RESHUFFLE,
                 [&checks] { ++checks; });
    UserModel& user = Context::userModel();
    // Taking away the whole balance leaves 0, whatever the player started with.
    user.alterCoins(-user.coins());
    openAlert(game, OpenAlertEvent::MOVES_BLOW_ALERT);
    auto* alert = game.find<MovesBlowAlert>();
    ASSERT_NE(alert, nullptr);
    game.tap(*alert->rescueButton());
    // A refused purchase changes nothing: the button stays on, the alert stays open and the board
    // is not checked.
    EXPECT_TRUE(alert->rescueButton()->isEnabled());
    EXPECT_FALSE(alert->isClosing());
    EXPECT_EQ(checks, 0);
    // The coins that are missing are offered over the alert, which waits under it.
    auto* noCoins = game.find<NoCurrencyAlert>();
    ASSERT_NE(noCoins, nullptr);
    // This alert lies over the first one, so it is closed before the rescue button is tapped
    // again.
    game.tap(*noCoins->closeButtonView());
    game.chain.host().run(1);

    user.alterCoins(1000);
    game.tap(*alert->rescueButton());
    EXPECT_FALSE(alert->rescueButton()->isEnabled());
    EXPECT_TRUE(alert->isClosing());
    // One check in all, and it comes from the rescue that was paid.
    EXPECT_EQ(checks, 1);
}

} // namespace
} // namespace fendle
