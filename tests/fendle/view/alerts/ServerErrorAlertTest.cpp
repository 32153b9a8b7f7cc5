/*
 * Checks the error alert with nothing of the game loaded, and with a hand-made asset or language
 * manager added through the context's setup callback. The alerts are built from an init object,
 * either written out in the test or caught from the event that open() sends. Each test that builds
 * one creates the context and settles the environment first, because the texts and the button
 * depend on them. The filling in of parameters is tested apart, on plain strings.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "engine/base/Actor.h"
#include "engine/base/Bitmap.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/TextField.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/view/alerts/ServerErrorAlert.h"

namespace fendle {
namespace {

using engine::Value;

/// The alert with its texts in the open.
class SeenAlert : public ServerErrorAlert {
public:
    // A missing field reads as an empty string, so a comparison fails without a null pointer being
    // followed.
    std::string titleText() const { return txtTitle ? txtTitle->text() : ""; }
    std::string messageText() const { return txtBody ? txtBody->text() : ""; }
    bool hasHeader() const { return header != nullptr; }
};

struct ServerErrorAlerts : testing::Test {
    // The environment is registered on the class and outlives the context, so without this a test
    // that turned mobile on would pass it on to the next one.
    ~ServerErrorAlerts() override { Context::registerEnvironment(""); }

    // The init object has to be in place before init(). The alert is added to no parent here, so
    // the returned Ref is what keeps it alive.
    engine::Ref<SeenAlert> build(Value initObj) {
        auto alert = engine::make<SeenAlert>();
        alert->initObj = std::move(initObj);
        alert->init();
        return alert;
    }

    // Members are destroyed in reverse order: the context goes first, then the root, and the
    // tweener and clock last, so the scene is taken down while both still exist.
    engine::Clock clock;
    engine::Tweener tweener;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::unique_ptr<Context> context;
};

TEST_F(ServerErrorAlerts, ReadWithBuiltInTextsAndLookBeforeAnythingHasLoaded) {
    context = std::make_unique<Context>(*root, nullptr);
    const auto fatal =
        build(Value::object({{"type", "fatalError"}, {"error", "alert_serverError_gameData"}}));
    EXPECT_TRUE(fatal->ready());
    EXPECT_EQ(fatal->titleText(), "Sorry!");
    EXPECT_EQ(fatal->messageText(), "The game could not be loaded.\nPlease try again later.");
    // A fatal error on the web leaves no way out.
    EXPECT_EQ(fatal->okButton(), nullptr);
    EXPECT_GT(fatal->width(), 0);

    // An error key that has no text anywhere is shown as it stands. As a simple error, this one
    // keeps its button even off mobile.
    const auto unknown = build(Value::object({{"type", "simpleError"}, {"error", "no_such_key"}}));
    EXPECT_EQ(unknown->messageText(), "no_such_key");
    ASSERT_NE(unknown->okButton(), nullptr);
    EXPECT_GT(unknown->okButton()->width(), 0);
}

TEST_F(ServerErrorAlerts, KeepTheirBuiltInLookWhenTheArtHasLoadedWithoutTheLayout) {
    // A damaged game-data file: the panels' art is there, the layout that places it is not.
    context = std::make_unique<Context>(*root, [](Context::Container& container) {
        auto assets = std::make_shared<core::AssetsManager>();
        // The textures are blank and 40 by 20, so a card that took its size from the art would
        // show in the width check below.
        for (const char* name : {"panels/alertBack", "panels/okButton", "panels/exitGameDecor"}) {
            engine::Bitmap bitmap(40, 20);
            assets->addTexture(name, engine::Texture::fromBitmap(std::move(bitmap)));
        }
        container.add<core::AssetsManager>(assets);
    });
    // On mobile even a fatal error has a button, which gives the test one whose place it can
    // check.
    Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
    const auto alert =
        build(Value::object({{"type", "fatalError"}, {"error", "alert_serverError_gameData"}}));
    // On a card 480 wide, a left edge at 160 centres a button 160 wide: (480 - 160) / 2 = 160.
    EXPECT_EQ(alert->width(), 480);
    ASSERT_NE(alert->okButton(), nullptr);
    // Centred near the card's foot, not at its corner.
    EXPECT_EQ(alert->okButton()->x(), 160);
    EXPECT_EQ(alert->okButton()->y(), 220);
    EXPECT_FALSE(alert->hasHeader());
}

TEST_F(ServerErrorAlerts, TakeTheGamesTextsWithTheirParameters) {
    context = std::make_unique<Context>(*root, [](Context::Container& container) {
        auto texts = std::make_shared<core::LangManager>("en");
        texts->loadLangObject(Value::object({{"alert_serverError_title", "Oh no"},
                                             {"alert_serverError_purchase", "Code %0, again %0"}}),
                              "en");
        container.add<core::LangManager>(texts);
    });
    // The one parameter is a number. It is turned into text and fills both places of %0.
    const auto alert = build(Value::object({{"type", "simpleError"},
                                            {"error", "alert_serverError_purchase"},
                                            {"errorParams", Value::list({17})}}));
    EXPECT_EQ(alert->titleText(), "Oh no");
    EXPECT_EQ(alert->messageText(), "Code 17, again 17");
    // A key the game's texts lack still has its built-in text.
    const auto offline =
        build(Value::object({{"type", "simpleError"}, {"error", "alert_serverError_offline"}}));
    // Only a piece of the sentence is matched, so the rest of the wording can change freely.
    EXPECT_NE(offline->messageText().find("cannot be reached"), std::string::npos);
}

TEST_F(ServerErrorAlerts, ReplacePlacesFromTheLastParameterDown) {
    struct Case {
        const char* text;
        Value parameters;
        const char* shown;
    };
    // Going down from the highest index keeps %1 from eating the start of %10. With eleven values
    // "%1%10" first becomes "%1k" and then "bk"; going up it would end as "bb0". A place without a
    // value stays as written, and null parameters leave the text alone.
    const Case cases[] = {
        {"%0 and %1", Value::list({"a"}), "a and %1"},
        {"%1%10", Value::list({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}), "bk"},
        {"none", Value::list({"a"}), "none"},
        {"%0", nullptr, "%0"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ServerErrorAlert::withParameters(each.text, each.parameters), each.shown)
            << each.text;
    }
}

TEST_F(ServerErrorAlerts, RunTheirCallbackOnceAsTheyCloseAndKeepTheButtonOnMobile) {
    Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
    context = std::make_unique<Context>(*root, nullptr);
    int called = 0;
    Value asked;
    engine::Actor router;
    // No alert is made from the event in this test, so the listener keeps its init object and
    // build() uses it. The callback given to open() therefore has to travel inside that object.
    router.listen(root.get(), OpenAlertEvent::SERVER_ERROR_ALERT,
                  [&asked](const OpenAlertEvent& event) { asked = event.initObj; });
    ServerErrorAlert::open(ServerErrorAlert::FATAL_ERROR, "alert_serverError_gameData",
                           {&router, [&called] { ++called; }});
    EXPECT_EQ(asked["type"], "fatalError");
    const auto alert = build(asked);
    ASSERT_NE(alert->okButton(), nullptr);
    // Closing twice is intended: the second call must not run the callback again, and the button
    // has to be disabled by then.
    alert->close();
    alert->close();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(alert->okButton()->isEnabled());
}

} // namespace
} // namespace fendle
