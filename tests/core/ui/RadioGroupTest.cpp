/*
 * Checks that a radio group keeps at most one of its toggle buttons selected, by taps and by
 * calls. The group's record of the choice and the buttons' own selected state are read apart,
 * because they can differ. The fixture owns the buttons and counts the change callbacks.
 */
#include <gmock/gmock.h>

#include "core/ui/RadioGroup.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageDriver.h"

namespace core {
namespace {

/// Three tabs of 40 by 20 side by side from (0, 0), 50 apart.
struct Tabs : testing::Test {
    Tabs() {
        for (int index = 0; index < 3; ++index) {
            auto tab = Button::createToggleButton(tabPicture(), tabPicture());
            tab->setX(index * 50);
            stage->addChild(tab);
            tabs.push_back(tab);
        }
    }

    static engine::Texture tabPicture() {
        return engine::Texture::fromBitmap(engine::Bitmap(40, 20));
    }
    // Plain pointers: the tabs vector keeps the buttons alive, and each test's group is gone
    // before it.
    std::vector<Button*> all() const { return {tabs[0], tabs[1], tabs[2]}; }
    std::vector<bool> selection() const {
        return {tabs[0]->isSelected(), tabs[1]->isSelected(), tabs[2]->isSelected()};
    }

    engine::Clock clock;
    engine::Tweener tweener;
    engine::Scope scope;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(200, 100);
    engine::test::StageDriver hand{*stage};
    std::vector<engine::Ref<Button>> tabs;
    int changes = 0;
};

TEST_F(Tabs, StartWithTheirChoiceQuietlyAndCallBackOnceATapChangesIt) {
    RadioGroup group(all(), {&scope, [this] { ++changes; }}, 0);
    EXPECT_THAT(selection(), testing::ElementsAre(true, false, false));
    EXPECT_FALSE(tabs[0]->touchable());
    EXPECT_EQ(changes, 0);
    // The second tab covers x 50 to 90, so this tap lands on it.
    hand.tap({60, 10});
    EXPECT_THAT(selection(), testing::ElementsAre(false, true, false));
    EXPECT_EQ(group.selectedIndex(), 1);
    EXPECT_TRUE(tabs[0]->touchable());
    EXPECT_EQ(changes, 1);
    // The chosen tab cannot be tapped off: it takes no touch.
    hand.tap({60, 10});
    EXPECT_TRUE(tabs[1]->isSelected());
    EXPECT_EQ(changes, 1);
}

TEST_F(Tabs, NeverChooseADisabledButton) {
    RadioGroup group(all(), {&scope, [this] { ++changes; }}, 0);
    tabs[2]->setIsEnabled(false);
    // The disabled tab is not selected, yet the others are cleared. The record stays with the
    // first tab, and no callback runs.
    group.setSelectedIndex(2);
    EXPECT_THAT(selection(), testing::ElementsAre(false, false, false));
    EXPECT_EQ(group.selectedButton(), tabs[0].get());
    EXPECT_EQ(changes, 0);
    // Choosing the recorded button again shows it selected once more.
    group.setSelectedButton(tabs[0]);
    EXPECT_TRUE(tabs[0]->isSelected());
}

TEST_F(Tabs, TakeOnlyNewToggleButtonsAndKeepTheChoiceWhenOneLeaves) {
    RadioGroup group(all(), nullptr, 1);
    auto plain = Button::createButton(tabPicture());
    // A button that is no toggle and one already in the group are both ignored, so the count stays
    // at 3.
    group.addButton(plain);
    group.addButton(tabs[0]);
    EXPECT_EQ(group.numButtons(), 3);
    group.removeButton(tabs[1]);
    // The group still remembers the removed button as its choice, but can no longer find it in the
    // list, hence the index of -1. The buttons after it move down by one.
    EXPECT_EQ(group.selectedButton(), tabs[1].get());
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(group.getButtonAt(1), tabs[2].get());
    group.removeButtonAt(0);
    hand.tap({10, 10}); // No longer in the group: it flips on its own.
    EXPECT_TRUE(tabs[0]->isSelected());
    EXPECT_TRUE(tabs[0]->touchable());
    // An index out of range changes nothing, not even the remembered button.
    group.setSelectedIndex(7);
    EXPECT_EQ(group.selectedButton(), tabs[1].get());
}

} // namespace
} // namespace core
