/*
 * Checks how the alert base builds its parts and places them against the support, by reading
 * positions back from a subclass that opens the protected members. Each test passes a fill
 * function to build, which stores it and calls init; createChildren then runs it just before the
 * base does its work. The expected numbers follow from the support's rectangle, the size of each
 * part and its offset.
 */
#include <gmock/gmock.h>

#include "core/ui/Alert.h"
#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/utils/AlignUtil.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace core {
namespace {

// The pixels are left as the bitmap makes them, since only the size matters to the layout.
engine::Texture plain(int width, int height) {
    return engine::Texture::fromBitmap(engine::Bitmap(width, height));
}

engine::Ref<Button> button(int width, int height) {
    return engine::make<Button>(plain(width, height));
}

TextStyle boxStyle(int x, int y, int width, int height) {
    TextStyle style;
    style.x = x;
    style.y = y;
    style.width = width;
    style.height = height;
    return style;
}

/// An alert that a test fills in, with its parts in the open.
class OpenAlert : public Alert {
public:
    using Alert::buttons;
    using Alert::buttonsContainer;
    using Alert::buttonsGap;
    using Alert::buttonsLayout;
    using Alert::buttonsOffset;
    using Alert::closeButton;
    using Alert::closeButtonOffset;
    using Alert::contentRect;
    using Alert::icon;
    using Alert::iconImage;
    using Alert::iconPosition;
    using Alert::message;
    using Alert::messageStyle;
    using Alert::setButtons;
    using Alert::support;
    using Alert::supportTexture;
    using Alert::title;
    using Alert::titleStyle;
    using Alert::txtBody;
    using Alert::txtTitle;

    std::function<void(OpenAlert&)> fill;

protected:
    // The fill function has to run before the base, which reads the fields that it sets.
    void createChildren() override {
        if (fill) {
            fill(*this);
        }
        Alert::createChildren();
    }
};

struct Alerts : testing::Test {
    // The setting is static and the button tests turn it off, so it is set again for each test
    // here.
    Alerts() { AlignUtil::ROUND_COORDINATES = true; }

    // The function must be in place before init, because init is what leads to createChildren.
    engine::Ref<OpenAlert> build(std::function<void(OpenAlert&)> fill) {
        auto alert = engine::make<OpenAlert>();
        alert->fill = std::move(fill);
        alert->init();
        return alert;
    }

    engine::Clock clock;
};

TEST_F(Alerts, PlaceTheirPartsAgainstTheSupport) {
    const auto alert = build([](OpenAlert& alert) {
        alert.support = engine::make<engine::Image>(plain(300, 200));
        // Away from the origin, so that a part placed from the alert's corner and not the
        // support's would show up.
        alert.support->setPosition(10, 20);
        alert.addChild(alert.support);
        alert.icon = plain(40, 40);
        alert.title = "Out of moves";
        alert.titleStyle = boxStyle(30, 30, 240, 40);
        alert.message = "Five more moves?";
        alert.messageStyle = boxStyle(30, 80, 240, 60);
        alert.closeButton = button(30, 30);
        // Where the layout put it counts for nothing.
        alert.closeButton->setPosition(100, 100);
        alert.closeButtonOffset = engine::Point{5, -5};
        alert.buttons = {button(80, 40), button(60, 40)};
        alert.buttonsGap = 10;
        alert.buttonsOffset = engine::Point{0, -20};
    });
    ASSERT_TRUE(alert->ready());
    const auto at = [](const engine::DisplayObject* object) {
        const engine::Rectangle bounds = object->bounds();
        return engine::Point{bounds.x, bounds.y};
    };
    // With no position of its own the icon goes to the support's top left corner.
    EXPECT_EQ(at(alert->iconImage), (engine::Point{10, 20}));
    ASSERT_NE(alert->txtTitle, nullptr);
    EXPECT_EQ(alert->txtTitle->text(), "Out of moves");
    EXPECT_EQ(at(alert->txtTitle), (engine::Point{30, 30}));
    EXPECT_EQ(at(alert->txtBody), (engine::Point{30, 80}));
    // The button keeps inside the right edge before its offset: 10 + 300 - 30 + 5 = 285 across and
    // 20 - 5 = 15 down.
    EXPECT_EQ(at(alert->closeButton), (engine::Point{285, 15}));
    // Exactly one child lies above the close button.
    EXPECT_EQ(alert->getChildIndex(alert->closeButton), alert->numChildren() - 2);
    // A row of 150 centred on the support, its bottom 20 above the support's.
    EXPECT_EQ(alert->buttonsContainer->bounds(), (engine::Rectangle{85, 160, 150, 40}));
    // Counted within the row: the first button's 80 and the gap of 10.
    EXPECT_EQ(alert->buttons[1]->x(), 90);
}

TEST_F(Alerts, MakeTheSupportAndPutTheIconWhereTheyAreTold) {
    const auto alert = build([](OpenAlert& alert) {
        // Only a texture is given here, so the alert has to make the support from it.
        alert.supportTexture = plain(200, 100);
        alert.icon = plain(20, 20);
        alert.iconPosition = engine::Point{50, 60};
        alert.title = "Without a style";
    });
    ASSERT_NE(alert->support, nullptr);
    EXPECT_EQ(alert->support->width(), 200);
    EXPECT_EQ(alert->iconImage->x(), 50);
    EXPECT_EQ(alert->iconImage->y(), 60);
    // A title without a style gets no text field at all.
    EXPECT_EQ(alert->txtTitle, nullptr);
}

// With nothing to measure from, the close button keeps the place it was given, and the icon and
// the row stay at the origin.
TEST_F(Alerts, LeaveEverythingWhereItIsWithoutASupport) {
    const auto alert = build([](OpenAlert& alert) {
        alert.icon = plain(20, 20);
        alert.closeButton = button(30, 30);
        alert.closeButton->setPosition(100, 10);
        alert.buttons = {button(80, 40)};
    });
    EXPECT_EQ(alert->iconImage->x(), 0);
    EXPECT_EQ(alert->closeButton->x(), 100);
    EXPECT_EQ(alert->buttonsContainer->x(), 0);
    EXPECT_EQ(alert->buttonsContainer->y(), 0);
}

TEST_F(Alerts, MeasureTheirContentWithoutTheSupport) {
    const auto alert = build([](OpenAlert& alert) {
        alert.supportTexture = plain(400, 300);
        alert.icon = plain(20, 20);
        alert.iconPosition = engine::Point{50, 60};
        alert.closeButton = button(30, 30);
    });
    // The close button covers 370 to 400 across and 0 to 30 down, the icon 50 to 70 and 60 to 80.
    // Together they reach from (50, 0) to (400, 80); the support's height of 300 does not count.
    EXPECT_EQ(alert->contentRect(), (engine::Rectangle{50, 0, 400 - 50, 80}));
    const auto empty = build([](OpenAlert& alert) { alert.supportTexture = plain(400, 300); });
    // An alert with nothing but its support has an empty content rectangle.
    EXPECT_EQ(empty->contentRect(), (engine::Rectangle{}));
}

TEST_F(Alerts, AddASecondRowWhenTheirButtonsAreSetTwice) {
    const auto alert = build([](OpenAlert& alert) {
        alert.supportTexture = plain(300, 200);
        alert.buttons = {button(80, 40)};
    });
    // A plain pointer is enough, because the first row stays a child of the alert after the second
    // takes its place in the field.
    auto* firstRow = alert->buttonsContainer.get();
    alert->setButtons({button(60, 30), button(60, 30)}, 5, engine::Point{0, -50},
                      Group::VERTICAL_LAYOUT);
    EXPECT_NE(alert->buttonsContainer, firstRow);
    EXPECT_EQ(firstRow->parent(), alert);
    // Stacked, the buttons take 30 + 5 + 30 = 65 in height. The column is centred at (300 - 60) /
    // 2 = 120 and ends 50 above the support's bottom, so it starts at 200 - 50 - 65 = 85.
    EXPECT_EQ(alert->buttonsContainer->bounds(), (engine::Rectangle{120, 85, 60, 65}));
    alert->setButtons({});
    // An empty list changes nothing: the row made before it stays, with both its buttons.
    EXPECT_EQ(alert->buttonsContainer->numChildren(), 2);
}

TEST_F(Alerts, LetGoOfTheirPartsAndThenCallBack) {
    int closed = 0;
    engine::Scope scope;
    const auto alert = build([](OpenAlert& alert) {
        alert.supportTexture = plain(300, 200);
        alert.buttons = {button(80, 40)};
    });
    // The test's own reference keeps the alert alive past closing, so its fields can still be read
    // below.
    alert->close({&scope, [&] { ++closed; }});
    alert->dispose();
    // One call in all, although the alert is both closed and disposed of.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(alert->support, nullptr);
    EXPECT_EQ(alert->buttonsContainer, nullptr);
    EXPECT_TRUE(alert->buttons.empty());
}

} // namespace
} // namespace core
