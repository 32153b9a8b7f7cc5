#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Panel.h"
#include "core/ui/PanelTransition.h"
#include "engine/base/Actor.h"
#include "engine/base/EventDispatcher.h"

namespace core {
struct ScreenEvent;
}

namespace fendle {

struct OpenAlertEvent;
struct OpenPanelEvent;

/// The one place where requests for screens and pop-ups become actions.
///
/// It hears them on the game's dispatcher: a change of screen goes behind the loading curtain
/// and is pushed once the curtain has closed (the pushed screen takes the curtain down itself);
/// an alert or a panel id opens the pop-up class routed to it, alerts sliding in from below,
/// panels from below on mobile and from the left on the web. An id routed to no class opens
/// nothing; a pop-up that opens is named after its id. The queue's final failure becomes the
/// server error alert.
class EventsMap : public engine::Actor {
public:
    using PopUpFactory = std::function<engine::Ref<core::Panel>()>;
    struct Route {
        std::string_view id;
        /// None for an id that opens nothing.
        PopUpFactory factory;
    };

    /// Listens at once. Throws `std::invalid_argument` without a dispatcher.
    explicit EventsMap(engine::EventDispatcher* dispatcher);
    ~EventsMap() override;

    /// The routes of the alert ids and of the panel ids; pop-up classes add theirs with
    /// `route` as they come.
    static const std::vector<std::string_view>& alertIds();
    static const std::vector<std::string_view>& panelIds();
    /// Routes an alert or a panel id to a class; a later route of the id replaces the former.
    template <class PopUp>
    static void route(std::string_view id) {
        route(id, [] { return engine::Ref<core::Panel>(engine::make<PopUp>()); });
    }
    static void route(std::string_view id, PopUpFactory factory);
    /// The class routed to the id, or none.
    static const PopUpFactory* routeOf(std::string_view id);

    /// Posts a step of the statistics' funnel, once a run; the calls map sets it.
    static inline std::function<void(const std::string& step)> FUNNEL;

    engine::EventDispatcher* dispatcher() const { return _dispatcher; }

private:
    void onChangeScreen(const core::ScreenEvent& event);
    void onPopScreen(const core::ScreenEvent& event);
    void onRetryFailure();
    void openAlert(std::string_view id, const OpenAlertEvent& event);
    void openPanel(std::string_view id, const OpenPanelEvent& event);
    void postCloudStep();

    engine::EventDispatcher* _dispatcher;
};

} // namespace fendle
