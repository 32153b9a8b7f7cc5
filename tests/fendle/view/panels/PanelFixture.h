#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/controller/LoadController.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/view/components/LoadingIndicator.h"

namespace fendle {

/// The whole game, loaded for a signed-in player, ready to open its pop-ups and draw them.
struct PanelFixture {
    enum class Build { Web, Landscape, Portrait };

    /// With `pagePresent`, the web's hosting page keeps the calls made into it.
    explicit PanelFixture(Build build, bool drawn = false, bool pagePresent = false)
        : build(build) {
        if (build == Build::Web) {
            takeWebContent();
            chain.start(
                {.page = chain.webPage(player), .drawn = drawn, .pagePresent = pagePresent});
        } else {
            chain.start({.mobile = true, .drawn = drawn});
        }
        loaded = chain.runUntil([this] {
            return chain.screensAsked().size() > 1 || !chain.alerts().empty() || mobileReady();
        });
        if (build == Build::Portrait) {
            chain.host().resize({768, 1024});
        }
        // The curtain that went up for the map takes itself away.
        if (auto* curtain = find<LoadingIndicator>()) {
            curtain->hide();
        }
        chain.host().run(2);
    }

    bool mobileReady() const {
        return build != Build::Web && Context::loadController().gameDataLoaded();
    }

    /// Opens the panel as the game's openers do: centred on the web, at the corner on mobile.
    void open(OpenPanelEvent::Type id, engine::Value initObj) {
        OpenPanelEvent event;
        event.initObj = std::move(initObj);
        event.centerOnScreen = build == Build::Web;
        Context::dispatcher()->dispatch(id, event);
    }

    /// The first object of the class in the scene, depth first.
    template <class View>
    static View* find(engine::DisplayObject* object) {
        if (auto* view = dynamic_cast<View*>(object)) {
            return view;
        }
        if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(object)) {
            for (int index = 0; index < container->numChildren(); ++index) {
                if (View* view = find<View>(container->getChildAt(index))) {
                    return view;
                }
            }
        }
        return nullptr;
    }
    template <class View>
    View* find() {
        return find<View>(&Context::root());
    }

    /// Taps the middle of the object, as a finger or the mouse would, and lets a moment pass.
    void tap(const engine::DisplayObject& object) {
        const engine::Rectangle bounds = object.getBounds(nullptr);
        const engine::Stage& stage = Context::stage();
        const engine::Point pixels = chain.host().size();
        chain.host().tap({(bounds.x + bounds.width / 2) * pixels.x / stage.stageWidth(),
                          (bounds.y + bounds.height / 2) * pixels.y / stage.stageHeight()});
        chain.host().run(0.1);
    }

    std::string layoutName() const {
        switch (build) {
        case Build::Web:
            return "web";
        case Build::Landscape:
            return "landscape";
        case Build::Portrait:
            return "portrait";
        }
        return "";
    }
    /// Leaves the picture beside the test program's folder, for a person to look at.
    void keepPicture(const std::string& id);
    /// The web build's own layout and art, where the web build has made them beside this one;
    /// without them the web game runs on the mobile content.
    void takeWebContent();

    Build build;
    ChainFixture chain;
    server::testing::Player player = chain.server.client().signIn("Ada");
    bool loaded = false;
};

} // namespace fendle
