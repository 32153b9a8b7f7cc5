#pragma once

#include <utility>

#include "core/service/ServerQueue.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {

/// The game of one build against the real server, signed in with its queue sent, which can be
/// started again, with the server too, as a player's next run would be.
struct ServedGame {
    using Build = PanelFixture::Build;

    explicit ServedGame(Build build, bool drawn = false) : game(build, drawn) {
        ready = game.loaded && waitForPlayer();
    }

    static bool queueSent() { return !Context::serverQueue().hasCallsInQueue(); }
    bool waitForPlayer() {
        return game.chain.runUntil(
            [] { return !Context::userModel().userId().empty() && queueSent(); });
    }

    /// Starts the game again, and the server first when asked.
    bool restart(bool server) {
        if (server) {
            game.chain.server.restart();
        }
        game.chain.start(game.build == Build::Web
                             ? ChainFixture::Start{.page = game.chain.webPage(game.player)}
                             : ChainFixture::Start{.mobile = true});
        return game.chain.runUntil([this] {
            return game.mobileReady() || game.chain.screensAsked().size() > 1;
        }) && waitForPlayer();
    }

    /// The player as the server knows them, whichever build signed them in.
    server::testing::Player player() const {
        const UserModel& user = Context::userModel();
        return {user.userId(), user.password(), user.token()};
    }

    /// Opens the panel as its openers do: the shops of coins and lives centred on the web only,
    /// the others centred everywhere.
    template <class View>
    View* open(OpenPanelEvent::Type id, engine::Value initObj = nullptr) {
        OpenPanelEvent event;
        event.initObj = std::move(initObj);
        event.centerOnScreen =
            game.build == Build::Web ||
            (id != OpenPanelEvent::ADD_CURRENCY_PANEL && id != OpenPanelEvent::ADD_LIVES_PANEL);
        Context::dispatcher()->dispatch(id, event);
        game.chain.host().run(1);
        return game.find<View>();
    }
    template <class View>
    View* openAlert(OpenAlertEvent::Type id, engine::Value initObj = nullptr) {
        OpenAlertEvent event;
        event.initObj = std::move(initObj);
        Context::dispatcher()->dispatch(id, event);
        game.chain.host().run(1);
        return game.find<View>();
    }
    /// Runs until no view of the class is left and the queue is sent.
    template <class View>
    bool runUntilGone() {
        return game.chain.runUntil([this] { return game.find<View>() == nullptr && queueSent(); });
    }

    PanelFixture game;
    bool ready = false;
};

} // namespace fendle
