/*
 * Fills event structs from loosely typed Value objects and sends them through a dispatcher. Data
 * members are matched by name through the chain of derived structs, while the event's own type and
 * bubbles stay out of the data's reach. The type is set when the event is dispatched, so a
 * listener reads it from there.
 */
#include <gmock/gmock.h>

#include "core/events/GenericEvent.h"
#include "engine/base/EventDispatcher.h"

namespace core {
namespace {

using engine::Value;

struct OpenPanelEvent : GenericEvent {
    Value initObj;
    engine::Point offset;
    bool centerOnScreen = true;
};
BOOST_DESCRIBE_STRUCT(OpenPanelEvent, (GenericEvent), (initObj, offset, centerOnScreen))

struct OpenAlertEvent : OpenPanelEvent {
    static constexpr engine::EventType<OpenAlertEvent> OPEN_ALERT{"openAlert"};

    std::string alertName;
};
BOOST_DESCRIBE_STRUCT(OpenAlertEvent, (OpenPanelEvent), (alertName))

TEST(GenericEvent, TakesOnlyTheDeclaredMembersOfItsData) {
    const Value panel = Value::object({{"id", "levelStarPanel"}});
    const auto event = GenericEvent::from<OpenPanelEvent>(Value::object({
        {"initObj", panel},
        {"stray", 1},
        {"type", "closePanel"},
        {"bubbles", true},
    }));
    // Comparing identities shows that the nested object itself is handed over, not a rebuilt copy.
    EXPECT_EQ(event.initObj.identity(), panel.identity());
    EXPECT_TRUE(event.centerOnScreen);
    EXPECT_EQ(event.type, "");
    EXPECT_FALSE(event.bubbles);

    // An undefined Value is accepted as data, and the members keep their initializers.
    const auto empty = GenericEvent::from<OpenPanelEvent>(Value());
    EXPECT_TRUE(empty.initObj.isUndefined());
    EXPECT_TRUE(empty.centerOnScreen);
}

TEST(GenericEvent, ArrivesWithTheDispatchersTypeAndItsInheritedFields) {
    engine::EventDispatcher dispatcher;
    engine::Owner owner;
    OpenAlertEvent heard;
    dispatcher.addEventListener(OpenAlertEvent::OPEN_ALERT, &owner,
                                [&](const OpenAlertEvent& event) { heard = event; });

    // Loose values are converted to the member's type: 0 becomes false, the text "-5" becomes the
    // number -5, and a nested object fills the Point.
    dispatcher.dispatch(OpenAlertEvent::OPEN_ALERT,
                        GenericEvent::from<OpenAlertEvent>(Value::object({
                            {"alertName", "noLives"},
                            {"centerOnScreen", 0},
                            {"offset", Value::object({{"x", 40}, {"y", "-5"}})},
                        })));
    EXPECT_EQ(heard.type, "openAlert");
    EXPECT_EQ(heard.alertName, "noLives");
    EXPECT_FALSE(heard.centerOnScreen);
    EXPECT_EQ(heard.offset, (engine::Point{40, -5}));

    // The omitted centerOnScreen takes its default of true, replacing the false heard before.
    dispatcher.dispatch(OpenAlertEvent::OPEN_ALERT, {.alertName = "gift"});
    EXPECT_EQ(heard.alertName, "gift");
    EXPECT_TRUE(heard.centerOnScreen);
}

} // namespace
} // namespace core
