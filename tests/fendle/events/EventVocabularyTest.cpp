/*
 * Checks how event payloads are filled and heard, whether an event is built from loose data or
 * dispatched with named fields. `GenericEvent::from` turns a `Value` into a typed event, and the
 * tests read its fields back to pin the defaults and conversions. The dispatcher tests send
 * payloads through a local `EventDispatcher` and collect what the listeners hear. The last test
 * compares the scoring table on disk with the names in `ScoreEvent::SCORED`, so an entry that
 * nothing scores shows up as a failure.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/base/EventDispatcher.h"
#include "engine/data/Json.h"
#include "fendle/events/BoardEvent.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/events/SelectionEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/events/UserEvent.h"

namespace fendle {
namespace {

using core::GenericEvent;
using engine::Value;

// A pop-up is centred unless its data says `false`, and a null `Value` is valid input that leaves
// the defaults in place, with a null `initObj`.
TEST(EventVocabulary, OpensPopUpsCentredUnlessTold) {
    const Value start = Value::object({{"levelNo", 4}});
    const auto panel = GenericEvent::from<OpenPanelEvent>(
        Value::object({{"initObj", start}, {"offset", Value::object({{"x", 0}, {"y", -30}})}}));
    EXPECT_TRUE(panel.centerOnScreen);
    // The same identity means that the event refers to the caller's own object and not to a copy
    // of it.
    EXPECT_EQ(panel.initObj.identity(), start.identity());
    EXPECT_EQ(panel.offset, (engine::Point{0, -30}));
    EXPECT_TRUE(GenericEvent::from<OpenAlertEvent>(Value()).centerOnScreen);
    EXPECT_TRUE(GenericEvent::from<OpenAlertEvent>(Value()).initObj.isNull());
    EXPECT_FALSE(GenericEvent::from<OpenAlertEvent>(Value::object({{"centerOnScreen", false}}))
                     .centerOnScreen);

    // The same default has to hold when the event is built from designated fields: the first
    // dispatch names only the offset and arrives centred, the second turns centring off.
    engine::EventDispatcher dispatcher;
    engine::Owner owner;
    std::vector<bool> centred;
    dispatcher.addEventListener(
        OpenAlertEvent::OUT_OF_MOVES_ALERT, &owner,
        [&](const OpenAlertEvent& event) { centred.push_back(event.centerOnScreen); });
    dispatcher.dispatch(OpenAlertEvent::OUT_OF_MOVES_ALERT, {.offset = {0, -30}});
    dispatcher.dispatch(OpenAlertEvent::OUT_OF_MOVES_ALERT, {.centerOnScreen = false});
    EXPECT_THAT(centred, testing::ElementsAre(true, false));
}

// Listeners are added through one class's constant and the events sent through the other's, once
// in each direction. This works only while both classes give the type the same text and the
// listener's `ScoreEvent` payload fits both.
TEST(EventVocabulary, HearsATypeThatTwoClassesDeclareThroughEither) {
    engine::EventDispatcher dispatcher;
    engine::Owner owner;
    std::vector<std::string_view> heard;
    const auto record = [&](const ScoreEvent& event) { heard.push_back(event.type); };
    dispatcher.addEventListener(ScoreEvent::MOVES_LEFT_CHANGE, &owner, record);
    dispatcher.addEventListener(BoardEvent::REMOVE_COLLECTABLE, &owner, record);

    dispatcher.dispatch(GameEvent::MOVES_LEFT_CHANGE, {.movesLeftIncrease = true});
    dispatcher.dispatch(ScoreEvent::REMOVE_COLLECTABLE, {.collectable = 0});
    EXPECT_THAT(heard, testing::ElementsAre("movesLeftChange", "removeCollectable"));
}

// Covers numbers, text, lists, shapes, nested records and untyped values, as each takes its own
// conversion from `Value`.
TEST(EventVocabulary, FillsPayloadsOfEveryKindFromData) {
    const auto gameEnd = GenericEvent::from<GameEvent>(Value::object({
        {"endType", "endSuccess"},
        {"score", "4200"},
        {"stars", 2.7},
        {"prize", 50},
        {"boosters", Value::list({"bonusTile", "movesBonus"})},
    }));
    EXPECT_EQ(gameEnd.endType, "endSuccess");
    // Conversion is lenient: the text "4200" becomes 4200, 2.7 stars are cut to 2, and `coins`,
    // which the data leaves out, stays 0.
    EXPECT_EQ(gameEnd.score, 4200);
    EXPECT_EQ(gameEnd.stars, 2);
    EXPECT_EQ(gameEnd.coins, 0);
    EXPECT_THAT(gameEnd.boosters, testing::ElementsAre("bonusTile", "movesBonus"));

    const auto blast = GenericEvent::from<SelectionEvent>(Value::object({
        {"area", Value::object({{"x", 10}, {"y", 20}, {"width", 300}, {"height", 50}})},
        {"points",
         Value::list({Value::object({{"x", 1}, {"y", 2}}), Value::object({{"x", 3}, {"y", 4}})})},
        {"combos", Value::list({Value::object({{"color", 3}, {"quantity", 4}})})},
        {"bombType", "rowBomb"},
    }));
    EXPECT_EQ(blast.area, (engine::Rectangle{10, 20, 300, 50}));
    EXPECT_THAT(blast.points, testing::ElementsAre(engine::Point{1, 2}, engine::Point{3, 4}));
    ASSERT_EQ(blast.combos.size(), 1u);
    EXPECT_EQ(blast.combos[0].color, 3);
    EXPECT_EQ(blast.combos[0].quantity, 4);

    // `triggerValue` keeps the kind it was given, so a level number stays a number and a step name
    // such as "s1" stays text.
    const auto returnToMap = GenericEvent::from<TutorialEvent>(
        Value::object({{"trigger", "returnToMap"}, {"triggerValue", 7}}));
    EXPECT_TRUE(returnToMap.triggerValue.isNumber());
    EXPECT_EQ(GenericEvent::from<TutorialEvent>(Value::object({{"triggerValue", "s1"}}))
                  .triggerValue.asText(),
              "s1");

    const auto userData = GenericEvent::from<UserEvent>(Value::object(
        {{"user", Value::object({{"coins", 120}, {"highScores", Value::list({900})}})}}));
    EXPECT_EQ(userData.user.coins, 120);
    EXPECT_THAT(userData.user.highScores, testing::ElementsAre(900));
}

TEST(EventVocabulary, ScoresEveryEntryOfTheScoringTable) {
    // The path is relative to the working directory, so the test fails at once when it is started
    // from elsewhere.
    std::ifstream file("content/tuning/SCORING.json");
    ASSERT_TRUE(file) << "the tests run from the top of the source tree";
    std::stringstream text;
    text << file.rdbuf();
    const auto scoring = engine::Json::read(text.str());
    ASSERT_TRUE(scoring) << scoring.failure().message;
    // Without this check an almost empty table would let the loop below pass while proving next to
    // nothing.
    ASSERT_GT(scoring->members().size(), 1u);

    // Counters of the board's bonus pieces share the table, and earn nothing.
    const std::string_view boardSetting = "bonusGemCounters";
    // A key passes if it is a scored event's name or the one board setting; a new setting in the
    // table needs an exception here too.
    for (const auto& member : scoring->members()) {
        const std::string& key = member.first;
        const bool scored =
            std::any_of(ScoreEvent::SCORED.begin(), ScoreEvent::SCORED.end(),
                        [&](const ScoreEvent::Type& type) { return type.name == key; });
        EXPECT_TRUE(scored || key == boardSetting) << key;
    }
}

} // namespace
} // namespace fendle
