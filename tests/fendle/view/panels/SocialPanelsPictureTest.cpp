// Every friends' and social pop-up, drawn in each layout for a person to look at.

#include <gtest/gtest.h>

#include "core/managers/PopUpManager.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/view/panels/GiftsPanel.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;

// Builds a list of friends with the uids fb0, fb1 and so on. The twelve names repeat after the
// twelfth entry, so a count of 14 would give fb12 the name Zoe again while the uids stay distinct.
// A count of 0 gives an empty list.
Value invitable(int count) {
    static const char* NAMES[] = {"Zoe", "adam", "Ben",  "Jonas", "jolene", "Ann Jones",
                                  "Mia", "Noah", "Olga", "Pia",   "Quinn",  "Rosa"};
    Value list = Value::list({});
    for (int index = 0; index < count; ++index) {
        list.push(Value::object({{"uid", "fb" + std::to_string(index)},
                                 {"first_name", std::string(NAMES[index % 12])},
                                 {"pic_square", "anonymous"}}));
    }
    return list;
}

// Two pending requests from different senders. The sender sits under "from" and the gift under
// "data": r1 carries a "smash" from Bob, r2 a "life" from Cleo.
Value giftRequests() {
    return Value::list({Value::object({{"id", "r1"},
                                       {"from", Value::object({{"id", "f1"}, {"name", "Bob"}})},
                                       {"data", Value::object({{"gift", "smash"}, {"qty", 1}})}}),
                        Value::object({{"id", "r2"},
                                       {"from", Value::object({{"id", "f2"}, {"name", "Cleo"}})},
                                       {"data", Value::object({{"gift", "life"}, {"qty", 1}})}})});
}

struct Opening {
    // Names the event that opens the pop-up, and goes into the picture's name too.
    std::string id;
    // What the pop-up is opened with: null where it takes no data, an object of named values, or a
    // bare string as for permissionsPanel.
    Value initObj;
};

TEST(SocialPanels, DrawInEveryLayout) {
    const Opening openings[] = {
        {"inviteFriendsPanel", nullptr},
        {"inviteFriendsPanel", Value::object({{"gift", "smash"}})},
        {"sendLivesPanel", nullptr},
        {"giftsPanel", nullptr},
        {"sharePanel", Value::object({{"title", "panel_share_beatBoss_title"},
                                      {"subtitle", "panel_share_beatBoss_subtitle"},
                                      {"footer", "panel_share_beatBoss_footer"},
                                      {"picture", "panels/beatenBoss"},
                                      {"shareType", "shareBossBeaten"},
                                      {"level", 20}})},
        {"passedFriendPanel", Value::object({{"friendName", "Bob"},
                                             {"friendId", "f1"},
                                             {"level", 12},
                                             {"myPicturePath", "anonymous"},
                                             {"opponentPicturePath", "anonymous"}})},
        {"ratePanel", nullptr},
        {"likePanel", nullptr},
        {"welcomePanel", nullptr},
        {"connectingPanel", nullptr},
        {"permissionsPanel", "publish_actions"},
    };
    // The fixture is built anew for each layout, so the friends, requests and players below have
    // to be registered again inside the loop.
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        Context::friendsModel().registerFacebookFriends(invitable(12));
        Context::helpersModel().registerMessages(giftRequests());
        Value players = Value::list({});
        for (int index = 0; index < 7; ++index) {
            // The first two players, p0 and p1, still have 3600 left on their life cooldown, the
            // other five have 0, so both states get into the pictures. Names count from 1: p0 is
            // "Player 1".
            players.push(Value::object({{"userId", "p" + std::to_string(index)},
                                        {"username", "Player " + std::to_string(index + 1)},
                                        {"sendLifeCooldown", index < 2 ? 3600 : 0}}));
        }
        Context::friendsModel().loadGameFriends(players);
        int index = 0;
        for (const Opening& opening : openings) {
            // These pop-ups stand centred in every build.
            OpenPanelEvent event;
            event.initObj = opening.initObj;
            Context::dispatcher()->dispatch(OpenPanelEvent::Type(opening.id), event);
            game.chain.host().run(1);
            auto* panel = game.find<core::Panel>();
            ASSERT_NE(panel, nullptr) << opening.id << " " << game.layoutName();
            // The number keeps pictures of the same pop-up apart: the two openings of
            // inviteFriendsPanel become social1-inviteFriendsPanel and social2-inviteFriendsPanel.
            game.keepPicture("social" + std::to_string(++index) + "-" + opening.id);
            // The gifts pop-up has a second tab to draw. It reuses the number without raising it,
            // so social4-giftsPanel is followed by social4-giftsReceived.
            if (auto* gifts = dynamic_cast<GiftsPanel*>(panel)) {
                game.tap(*gifts->receivedTab());
                game.keepPicture("social" + std::to_string(index) + "-giftsReceived");
            }
            // The panel is closed and the host run on before the next opening, because the search
            // by the base type core::Panel could otherwise come upon the old one.
            panel->close();
            game.chain.host().run(1);
        }
    }
}

} // namespace
} // namespace fendle
