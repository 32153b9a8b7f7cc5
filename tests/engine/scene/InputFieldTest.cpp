/*
 * Drives a text input through taps, keys and typed text, and checks its content, caret, scrolling,
 * focus and events. The fixture puts the input on a small stage and logs its events by name, in
 * order. Typed text reaches the input after a tap has given it the focus, so most tests call
 * focus() first.
 */
#include <gmock/gmock.h>

#include "engine/scene/InputField.h"
#include "engine/scene/StageDriver.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"

namespace engine {
namespace {

using Key = KeyInput::Key;

/// A name box of 120 by 30 at (10, 10) of a stage of 200 by 100, in the game's font, with a
/// log of its events.
struct Typing : testing::Test {
    Typing() {
        // The font is registered before the field asks for it by name.
        fonts.add({"Merge Pro"}, FontLibrary::REGULAR, test::roundedFont());
        input->field()->setFontName("Merge Pro");
        input->field()->setFontSize(16);
        input->setPosition(10, 10);
        stage->addChild(input);
        for (const auto* type :
             {&Event::CHANGE, &InputField::ENTER, &InputField::FOCUS_IN, &InputField::FOCUS_OUT}) {
            scope.listen(input.get(), *type, [this, type] { log.emplace_back(type->name); });
        }
    }

    // The point is 2 units in from the box's left edge, so with text in the box it also puts the
    // caret near the start.
    void focus() { hand.tap({12, 25}); }

    Clock clock;
    FontLibrary fonts;
    Scope scope;
    Ref<Stage> stage = make<Stage>(200, 100);
    // Built from the stage, so it has to be declared after it.
    test::StageDriver hand{*stage};
    Ref<InputField> input = make<InputField>(120, 30);
    std::vector<std::string> log;
};

TEST_F(Typing, TakesTextOnlyOnceTappedAndEditsWholeCharacters) {
    hand.type("ignored");
    EXPECT_EQ(input->text(), "");
    focus();
    // Three of these letters take two bytes each in UTF-8, so the five characters are eight bytes.
    // Length and caret count characters.
    hand.type("Çağ");
    hand.type("rı");
    EXPECT_EQ(input->text(), "Çağrı");
    EXPECT_EQ(input->length(), 5);
    // Backspace leaves "Çağr" with the caret at 4, two steps left bring it to 2, and Delete takes
    // the ğ that follows it.
    hand.key(Key::Backspace);
    hand.key(Key::Left);
    hand.key(Key::Left);
    hand.key(Key::Delete);
    EXPECT_EQ(input->text(), "Çar");
    EXPECT_EQ(input->caret(), 2);
    hand.key(Key::Home);
    hand.type("ü");
    hand.key(Key::End);
    hand.type("!");
    EXPECT_EQ(input->text(), "üÇar!");
    EXPECT_EQ(input->field()->text(), "üÇar!");
    // Two texts, four edits, two more texts; the caret moves raised nothing.
    EXPECT_EQ(std::count(log.begin(), log.end(), "change"), 6);
    EXPECT_EQ(log.front(), "focusIn");
}

TEST_F(Typing, KeepsToItsLengthAndCharacters) {
    struct Case {
        int maxLength;
        const char* allowed;
        const char* typed;
        const char* kept;
    };
    // A length of 0 means no limit and an empty set allows any letter, though line breaks and tabs
    // still go. A dash between two characters makes a range, and an escaped one stands for itself.
    // The length counts what is kept: "Ünal Ay" loses Ü and the space, and then the y as a fifth
    // letter.
    for (const Case& each : {
             Case{0, "", "any thing", "any thing"},
             Case{3, "", "abcdef", "abc"},
             Case{0, "0-9", "a1b2-3", "123"},
             Case{0, "a-c\\-", "abcd-e", "abc-"},
             Case{4, "A-Za-z", "Ünal Ay", "nalA"}, // Ü is not within A to Z.
             Case{0, "", "one\ntwo\tthree", "onetwothree"},
         }) {
        // Emptied before the new rules apply, so that nothing from the last case takes up room.
        input->setText("");
        input->setMaxLength(each.maxLength);
        input->setAllowedCharacters(each.allowed);
        focus();
        hand.type(each.typed);
        EXPECT_EQ(input->text(), each.kept) << each.typed;
    }
}

TEST_F(Typing, CutsWhatItHoldsWhenTheRulesTighten) {
    input->setText("abc123");
    // The rules also apply to text already held, and the caret moves back to stay inside what is
    // left.
    input->setAllowedCharacters("a-z");
    EXPECT_EQ(input->text(), "abc");
    input->setMaxLength(2);
    EXPECT_EQ(input->text(), "ab");
    EXPECT_EQ(input->caret(), 2);
    // Changes made by code raise no events; those are for what the player does.
    EXPECT_TRUE(log.empty());
}

TEST_F(Typing, PutsTheCaretAtTheLetterNearestTheTap) {
    input->setText("wide words");
    hand.tap({11, 25});
    EXPECT_EQ(input->caret(), 0);
    // This is inside the box but beyond the last letter, so the caret goes to the end.
    hand.tap({125, 25});
    EXPECT_EQ(input->caret(), input->length());
    // The caret is measured from the box's left edge, which lies at 10 on the stage.
    const double middle = 10 + input->caretX() / 2;
    hand.tap({middle, 25});
    EXPECT_GT(input->caret(), 2);
    EXPECT_LT(input->caret(), 8);
    EXPECT_NEAR(10 + input->caretX(), middle, 8);
}

TEST_F(Typing, ScrollsToKeepTheCaretInView) {
    focus();
    hand.type("a name much longer than its box can show");
    EXPECT_GT(input->field()->width(), 120);
    // Room is left for the caret's own width, so at the end of the text it is not cut off.
    EXPECT_LE(input->caretX(), 120 - InputField::CARET_WIDTH);
    EXPECT_GT(input->caretX(), 100);
    hand.key(Key::Home);
    EXPECT_EQ(input->caretX(), 0);
    EXPECT_EQ(input->field()->x(), 0);
    hand.key(Key::End);
    // The text has 40 characters, so 30 deletions leave "a name muc".
    for (int i = 0; i < 30; ++i) {
        hand.key(Key::Backspace);
    }
    // What is left fits again, so nothing stays scrolled away.
    EXPECT_EQ(input->field()->x(), 0);
}

TEST_F(Typing, LosesTheFocusToAPressElsewhereToEscapeAndToAnotherInput) {
    focus();
    hand.tap({150, 80});
    EXPECT_FALSE(input->hasFocus());

    focus();
    hand.key(Key::Escape);
    EXPECT_FALSE(input->hasFocus());

    Ref<InputField> other = make<InputField>(50, 30);
    other->setPosition(140, 10);
    stage->addChild(other);
    focus();
    // One tap moves the focus: the first input gives it up and the second takes it.
    hand.tap({150, 20});
    EXPECT_FALSE(input->hasFocus());
    EXPECT_TRUE(other->hasFocus());
    hand.type("x");
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(other->text(), "x");

    // Leaving the stage also ends the focus.
    other->removeFromParent();
    EXPECT_FALSE(other->hasFocus());
    // Only the first input is listened to, so the log has its three gains and losses and nothing
    // from the other.
    EXPECT_THAT(log, testing::ElementsAre("focusIn", "focusOut", "focusIn", "focusOut", "focusIn",
                                          "focusOut"));
}

TEST_F(Typing, ConfirmsWithEnterAndKeepsTheFocus) {
    focus();
    hand.type("ok");
    hand.key(Key::Enter);
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(log.back(), "enter");
}

TEST_F(Typing, BlinksItsCaretOnlyWhileFocused) {
    EXPECT_FALSE(input->isCaretShowing());
    focus();
    EXPECT_TRUE(input->isCaretShowing());
    // Just past one blink, so the caret is in its hidden half.
    hand.seconds(InputField::CARET_BLINK + 0.05);
    EXPECT_FALSE(input->isCaretShowing());
    hand.type("a"); // Typing shows it at once, and the blink starts again from there.
    EXPECT_TRUE(input->isCaretShowing());
    hand.seconds(InputField::CARET_BLINK - 0.1);
    EXPECT_TRUE(input->isCaretShowing());
    hand.tap({150, 80});
    hand.seconds(2);
    EXPECT_FALSE(input->isCaretShowing());
}

} // namespace
} // namespace engine
