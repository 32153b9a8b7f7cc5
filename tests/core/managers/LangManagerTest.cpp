/*
 * Checks how LangManager turns keys into texts: it looks a key up in the bundle of the current
 * language, applies the patterns, then puts the arguments in place of %0, %1 and so on. Bundles
 * come in as value objects, as JSON text or from an address, and the tests follow how each way
 * changes the bundles and the current language. Where no text is found the key itself comes back,
 * which many checks use as the sign that a bundle is absent.
 */
#include <gmock/gmock.h>

#include "core/managers/LangManager.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {
namespace {

using engine::Value;

// The three bundles differ on purpose: "en" has a text for each formatting case, "de" has one
// text, and "fr" has no keys at all.
Value locales() {
    return Value::list({
        Value::object({{"id", "en"},
                       {"keys", Value::object({
                                    {"greeting", "Hello %0, you have %1 lives"},
                                    {"twoLines", "first%nsecond"},
                                    {"many", "%1|%10|%11"},
                                    {"empty", ""},
                                    {"percent", "%0 then %1"},
                                    {"level", 12},
                                })}}),
        Value::object({{"id", "de"}, {"keys", Value::object({{"greeting", "Hallo %0"}})}}),
        Value::object({{"id", "fr"}}),
    });
}

TEST(LangManager, FillsTheTextsOfTheCurrentLanguage) {
    LangManager lang("en");
    lang.loadLangObjects(locales());
    // The highest argument is filled in first, so %11 is not read as %1 followed by a 1:
    // "%1|%10|%11" with twelve arguments gives "a|ten|eleven". A place without an argument stays
    // as written, and a number such as 12 comes back as text.
    const struct {
        std::string result;
        const char* expected;
    } cases[] = {
        {lang.getLang("greeting", "Ana", 3), "Hello Ana, you have 3 lives"},
        {lang.getLang("greeting", "Ana"), "Hello Ana, you have %1 lives"},
        {lang.getLang("greeting", 2.5, true), "Hello 2.5, you have true lives"},
        {lang.getLang("greeting", Value("Bo"), std::string("no")), "Hello Bo, you have no lives"},
        {lang.getLang("twoLines"), "first\nsecond"},
        {lang.getLang("many", 0, "a", 2, 3, 4, 5, 6, 7, 8, 9, "ten", "eleven"), "a|ten|eleven"},
        // The argument's own place is filled by the lower argument that comes after it.
        {lang.getLang("percent", "zero", "has %0"), "zero then has zero"},
        {lang.getLang("level"), "12"},
        {lang.getLang("empty"), "empty"},
        {lang.getLang("missing", 1), "missing"},
    };
    for (const auto& [result, expected] : cases) {
        EXPECT_EQ(result, expected) << expected;
    }
}

TEST(LangManager, GivesTheKeyWithoutALanguageOrABundle) {
    LangManager lang;
    lang.loadLangObjects(locales());
    EXPECT_FALSE(lang.isLocaleSet());
    EXPECT_EQ(lang.getLang("greeting", "Ana"), "greeting");

    // The bundles were loaded while no language was set, and choosing one afterwards is enough to
    // use them. "fr" has no texts, so the key still comes back.
    lang.setLocale("fr");
    EXPECT_EQ(lang.getLang("greeting"), "greeting");
    lang.setLocale("de");
    EXPECT_EQ(lang.getLang("greeting", "Ana"), "Hallo Ana");
}

TEST(LangManager, ReplacesABundleWhole) {
    LangManager lang("en");
    lang.loadLangObjects(locales());
    lang.loadLangObjects(Value::list(
        {Value::object({{"id", "en"}, {"keys", Value::object({{"twoLines", "one"}})}})}));
    // The second "en" bundle takes the place of the first and is not merged into it, so "greeting"
    // is gone.
    EXPECT_EQ(lang.getLang("twoLines"), "one");
    EXPECT_EQ(lang.getLang("greeting"), "greeting");

    // With no language named, the current one is meant.
    lang.loadLangObject(Value::object({{"greeting", "Hi"}}));
    EXPECT_EQ(lang.getLang("greeting"), "Hi");
    // An undefined value leaves the current bundle as it was.
    lang.loadLangObject(Value());
    EXPECT_EQ(lang.getLang("greeting"), "Hi");

    // With neither a named nor a current language the texts are dropped; choosing "en" later does
    // not bring them back.
    LangManager unset;
    unset.loadLangObject(Value::object({{"greeting", "Hi"}}));
    unset.setLocale("en");
    EXPECT_EQ(unset.getLang("greeting"), "greeting");
}

TEST(LangManager, AppliesPatternsBeforeTheArguments) {
    LangManager lang("en");
    lang.loadLangObject(Value::object({{"coins", "COINS: %0 @"}}));
    lang.addPattern("@", "%n");
    lang.addPattern("COINS", "Coins");
    lang.addPattern("COINS", "Gold");
    // The second pattern for COINS replaces the first, so the text becomes "Gold: %0 %n" before
    // the argument goes in. The "@" that comes in as an argument is therefore left alone, while
    // the one in the text ends as a line break.
    EXPECT_EQ(lang.getLang("coins", "@"), "Gold: @ \n");
    EXPECT_EQ(lang.setKeywords("%0 COINS%n", 5), "5 Gold\n");
}

TEST(LangManager, ReadsJsonTextsAndMakesTheirLanguageCurrent) {
    LangManager lang("en");
    int completions = 0;
    engine::Owner owner;
    // JSON given as text is read within the call, so the language and the callback can be checked
    // without running a host.
    lang.loadLangJSON(R"({"greeting": "Hej %0"})", "sv", {&owner, [&] { ++completions; }});
    EXPECT_EQ(lang.locale(), "sv");
    EXPECT_EQ(lang.getLang("greeting", "Ana"), "Hej Ana");

    // Text that is no object of texts, and texts for no language, change nothing.
    for (const char* json : {"not json", "[1, 2]", "\"hello\""}) {
        lang.loadLangJSON(json, "nb", {&owner, [&] { ++completions; }});
    }
    LangManager unset;
    unset.loadLangJSON(R"({"greeting": "Hi"})", "", {&owner, [&] { ++completions; }});
    EXPECT_EQ(lang.locale(), "sv");
    EXPECT_FALSE(unset.isLocaleSet());
    // One for the good text, three for the unusable ones and one for the unset manager: the
    // callback runs whether or not the texts were taken.
    EXPECT_EQ(completions, 5);
}

TEST(LangManager, LoadsJSONFromAnAddress) {
    hosts::HeadlessHost host;
    host.memoryFiles().addAsset("/assets/texts/sv.json", engine::bytesOf(R"({"greeting": "Hej"})"));
    LangManager lang("en");
    engine::Owner owner;
    std::vector<std::string> done;
    // The name is copied into the callback, which runs after note has returned; done is held by
    // reference and outlives the host's runs.
    const auto note = [&](std::string what) {
        return engine::Callback<>{&owner, [&done, what] { done.push_back(what); }};
    };
    lang.loadLangJSON("/assets/texts/sv.json", "sv", note("sv"));
    lang.loadLangJSON("./assets/texts/missing.json?rev=2", "nb", note("missing"));
    EXPECT_TRUE(done.empty()) << "an address is loaded later";
    EXPECT_EQ(lang.locale(), "en");
    host.run(1);
    // Both loads are under way together, so the test does not fix their order. The failed one
    // calls back too, but leaves "sv" current instead of "nb".
    EXPECT_THAT(done, testing::UnorderedElementsAre("sv", "missing"));
    EXPECT_EQ(lang.locale(), "sv");
    EXPECT_EQ(lang.getLang("greeting"), "Hej");

    // Destroyed while loading, the manager neither takes the texts nor calls back.
    lang.loadLangJSON("/assets/texts/sv.json", "de", note("late"));
    lang.destroy();
    host.run(1);
    EXPECT_THAT(done, testing::Not(testing::Contains("late")));
    EXPECT_FALSE(lang.isLocaleSet());
}

TEST(LangManager, KeepsSupportedLocalesUntilDestroyed) {
    LangManager lang("en");
    lang.loadLangObjects(locales());
    lang.setSupportedLocales(Value::list({"en", 3, "de"}));
    lang.setSupportedLocales(Value::list({"nb"}));
    // The second call adds to the first list, and the 3 is skipped because it is not text.
    EXPECT_THAT(lang.supportedLocales(), testing::ElementsAre("en", "de", "nb"));

    lang.addPattern("Hello", "Bye");
    lang.destroy();
    EXPECT_TRUE(lang.supportedLocales().empty());
    EXPECT_FALSE(lang.isLocaleSet());
    // Setting the language again shows that destroy dropped the bundles as well as the current
    // language; the unchanged "Hello" shows the same for the pattern.
    lang.setLocale("en");
    EXPECT_EQ(lang.getLang("greeting"), "greeting");
    EXPECT_EQ(lang.setKeywords("Hello"), "Hello");
}

} // namespace
} // namespace core
