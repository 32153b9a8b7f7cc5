/*
 * Runs the display helpers against a headless host and reads the outcome back from the scene
 * objects. The helpers are given neither host nor device, so constructing a host is what decides
 * which device they see. Device cases build a host around a profile of their own, while scene
 * cases share a fixture with a host and a tweener. Time moves only through host.run, which lets an
 * animation be checked part way, at its end and after it.
 */
#include <gmock/gmock.h>

#include "core/managers/TextStyle.h"
#include "core/utils/DisplayUtil.h"
#include "engine/motion/Timeline.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/Quad.h"
#include "engine/scene/TouchEvent.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {
namespace {

using engine::make;
using engine::Point;
using engine::Ref;
using engine::Value;
using hosts::DeviceProfile;

/// The headless host, answering for a device of the test's own making.
class DeviceHost : public hosts::HeadlessHost {
public:
    // Takes the profile by value, so a later change to the test's profile does not reach this
    // device. A case that alters its profile has to build another host.
    explicit DeviceHost(DeviceProfile profile) : _custom(std::move(profile), {}) {}
    // Answers with the custom device in place of the one the base host would give.
    engine::Device& device() override { return _custom; }
    // The same object as device(), but under its concrete type, so a test can still change the
    // network interfaces after the host is built.
    hosts::ProfileDevice& custom() { return _custom; }

private:
    hosts::ProfileDevice _custom;
};

DeviceProfile profileOf(DeviceProfile::Kind kind) {
    return DeviceProfile::of(kind);
}

engine::Texture blank(int width, int height) {
    return engine::Texture::fromBitmap(engine::Bitmap(width, height));
}

// Members are built in the order written and torn down in reverse, so the host is there before the
// tweener and outlives it.
struct Display : testing::Test {
    hosts::HeadlessHost host;
    engine::Tweener tweener;
};

TEST(DisplayDevice, TellsThePlatformFromTheSystemDescription) {
    // The Amazon profile counts as Android, and the simulator falls through to the catch-all name.
    const struct {
        DeviceProfile::Kind kind;
        std::string_view platform;
    } cases[] = {{DeviceProfile::Kind::Android, "Android"},
                 {DeviceProfile::Kind::Amazon, "Android"},
                 {DeviceProfile::Kind::Ios, "iOS"},
                 {DeviceProfile::Kind::Simulator, "OtherOS"}};
    for (const auto& [kind, platform] : cases) {
        DeviceHost host(profileOf(kind));
        EXPECT_EQ(DisplayUtil::getPlatform(), platform);
        // Passing false means the web, where the answer is the same whatever device the host
        // describes.
        EXPECT_EQ(DisplayUtil::getPlatform(false), "FB");
        EXPECT_EQ(DisplayUtil::getMobileDeviceInfo(false).model, "") << "the web has no details";
    }
}

TEST(DisplayDevice, ReadsTheDetailsOfAnIosDevice) {
    DeviceProfile profile = profileOf(DeviceProfile::Kind::Ios);
    // One text supplies both details: the version after "iPhone OS" becomes "iOS 16.4.1", and the
    // last word is the model. Maker and brand do not appear in it and are still reported as Apple.
    profile.systemDescription = "iPhone OS 16.4.1 iPhone14,5";
    DeviceHost host(profile);
    const DeviceDetails details = DisplayUtil::getMobileDeviceInfo();
    EXPECT_EQ(details.os, "iOS 16.4.1");
    EXPECT_EQ(details.model, "iPhone14,5");
    EXPECT_EQ(details.manufacturer, "Apple");
    EXPECT_EQ(details.brand, "Apple");
}

TEST(DisplayDevice, ReadsTheAndroidPropertiesLineByLine) {
    DeviceProfile profile = profileOf(DeviceProfile::Kind::Android);
    // Each line tries one parsing rule: a Windows line end that must not stick to the model, a
    // commented line, a trailing comment, an empty line, a line without "=", a value containing
    // "=", and a repeated key.
    profile.buildProperties =
        "ro.product.model=QT-10\r\n"
        "#ro.product.model=commented\n"
        "ro.product.brand=quillo # tablets\n"
        "\n"
        "no value here\n"
        "ro.product.manufacturer=Quillo=Labs\n"
        "ro.build.version.release=13\n"
        "ro.build.version.release=14\n";
    DeviceHost host(profile);
    const DeviceDetails details = DisplayUtil::getMobileDeviceInfo();
    EXPECT_EQ(details.model, "QT-10");
    EXPECT_EQ(details.brand, "") << "a line with # anywhere is skipped";
    EXPECT_EQ(details.manufacturer, "Quillo") << "only the text between the two =";
    EXPECT_EQ(details.os, "Android 14") << "a later line wins";

    // With no properties at all the system name is empty, not a bare "Android". The new host
    // answers from here on, although the earlier one still exists.
    profile.buildProperties.reset();
    DeviceHost without(profile);
    EXPECT_EQ(DisplayUtil::getMobileDeviceInfo().os, "");
}

TEST(DisplayDevice, CallsAScreenAPhoneBelowSixInches) {
    // A 600 by 400 screen has a diagonal of about 721 pixels. At density 100 that is 7.2 inches, a
    // tablet; at 200 it is 3.6 inches, a phone.
    const struct {
        double density;
        std::string_view kind;
    } cases[] = {{100, "tablet"}, {200, "phone"}};
    for (const auto& [density, kind] : cases) {
        DeviceProfile profile = profileOf(DeviceProfile::Kind::Android);
        profile.density = density;
        DeviceHost host(profile);
        EXPECT_EQ(DisplayUtil::getMobileDeviceType(600, 400), kind) << density;
    }
}

TEST(DisplayDevice, GivesTheFirstHardwareAddressThereIs) {
    DeviceHost host(profileOf(DeviceProfile::Kind::Android));
    EXPECT_EQ(DisplayUtil::getMACAddress(), "");
    // The first interface has no address and is passed over, the second supplies the answer, and
    // the third is never reported.
    host.custom().setNetworkInterfaces(
        {{"lo", ""}, {"wlan0", "02:1a:2b:3c:4d:5e"}, {"eth0", "02:00:00:00:00:01"}});
    EXPECT_EQ(DisplayUtil::getMACAddress(), "02:1a:2b:3c:4d:5e");
}

TEST_F(Display, MakesUntouchableTextFieldsThatShrinkToFit) {
    // The last three arguments are the alignment, given as text, then bold and the alpha.
    auto field = DisplayUtil::createTextField(
        "Merge Pro", 20, 0xFFFFFF, 200, 40, {engine::GlowEffect{.strength = 3}}, "left", true, 0.5);
    EXPECT_FALSE(field->touchable());
    EXPECT_TRUE(field->autoScale());
    EXPECT_EQ(field->hAlign(), engine::HAlign::LEFT);
    EXPECT_TRUE(field->bold());
    EXPECT_EQ(field->alpha(), 0.5);
    EXPECT_EQ(field->boxSize(), (Point{200, 40}));
    EXPECT_EQ(field->effects().size(), 1U);

    // A shadow strength is set but nothing for a glow, so exactly one effect is expected below.
    TextStyle style(Value::object({{"font", "Merge Pro Bold"},
                                   {"size", 18},
                                   {"width", 120},
                                   {"height", 30},
                                   {"x", 5},
                                   {"shadowStrength", 1}}));
    auto styled = DisplayUtil::createTextFieldFromStyle(style);
    EXPECT_FALSE(styled->touchable());
    EXPECT_EQ(styled->fontName(), "Merge Pro Bold");
    EXPECT_EQ(styled->boxSize(), (Point{120, 30}));
    EXPECT_EQ(styled->x(), 5);
    // Must stop the test on failure, since the next line reads the first effect.
    ASSERT_EQ(styled->effects().size(), 1U);
    EXPECT_TRUE(std::holds_alternative<engine::ShadowEffect>(styled->effects()[0]));
}

TEST_F(Display, FadesAndShrinksAwayOrOnlyHides) {
    auto layer = make<engine::Sprite>();
    // Both rounds use the same layer but fresh quads, because the first round takes its quads out
    // of the layer and the second leaves them hidden in it.
    for (const bool destroy : {true, false}) {
        auto faded = make<engine::Quad>(10, 10);
        auto shrunk = make<engine::Quad>(40, 20);
        layer->addChild(faded);
        layer->addChild(shrunk);
        DisplayUtil::fade(faded, 0.3, destroy);
        DisplayUtil::shrink(shrunk, 0.3, destroy);
        // The pivot is half of the 40 wide quad. Without it the quad would shrink towards its
        // corner.
        EXPECT_EQ(shrunk->pivotX(), 20) << "shrinks about its middle";
        // At 0.2 of 0.3 seconds the fade is under way; the next run brings the total to 0.4,
        // safely past the end.
        host.run(0.2);
        EXPECT_GT(faded->alpha(), 0);
        EXPECT_LT(faded->alpha(), 1);
        host.run(0.2);
        EXPECT_EQ(faded->parent() != nullptr, !destroy);
        EXPECT_EQ(shrunk->parent() != nullptr, !destroy);
        if (!destroy) {
            EXPECT_FALSE(faded->visible());
            EXPECT_EQ(faded->alpha(), 1) << "opaque when shown again";
            EXPECT_FALSE(shrunk->visible());
            // Unlike the alpha, the scale is not restored, so showing this quad again takes more
            // than making it visible.
            EXPECT_NEAR(shrunk->scaleX(), 0, 1e-9);
        }
    }
}

TEST_F(Display, JigglesAHopAndWobblesAndComesBack) {
    auto lock = make<engine::Quad>(20, 20);
    lock->setPosition(100, 100);
    // Starts far below any position the lock reaches, so the first update replaces it. Smaller y
    // is higher on screen.
    double highest = 1000;
    double widest = 0;
    auto timeline = DisplayUtil::jiggle(lock, 2, 3, 0);
    // Samples each update, since the peaks of the hop and the wobble are gone again once the
    // timeline completes.
    timeline->onUpdate([&] {
        highest = std::min(highest, lock->y());
        widest = std::max(widest, std::abs(lock->rotation()));
    });
    EXPECT_EQ(lock->pivotX(), 10);
    // Centring the pivot of a 20 by 20 quad moves it by 10, so the position goes from 100 to 110
    // to keep the quad in place.
    EXPECT_EQ(lock->y(), 110) << "the pivot moved, the lock did not";
    host.run(2);
    EXPECT_TRUE(timeline->isCompleted());
    EXPECT_NEAR(highest, 100, 1e-9) << "hops 10 up";
    // The wobble reaches 15 degrees. The wider tolerance allows for updates that miss the exact
    // peak, while the next check keeps it from overshooting.
    EXPECT_NEAR(widest, engine::PI / 12, 0.01);
    EXPECT_LE(widest, engine::PI / 12 + 1e-9);
    EXPECT_EQ(lock->y(), 110);
    EXPECT_EQ(lock->rotation(), 0);

    DisplayUtil::reset(lock);
    // Reset undoes the pivot and also moves the quad to the origin, not back to 100, 100.
    EXPECT_EQ(lock->bounds(), (engine::Rectangle{0, 0, 20, 20}));
}

TEST_F(Display, RunsTheTouchActionsOfARecord) {
    auto button = make<engine::Quad>(20, 20);
    std::vector<std::string> heard;
    // Sends one touch event to the button. Without a phase the event carries no touches, which is
    // how the pointer leaving the button is told.
    const auto touch = [&](std::optional<engine::TouchPhase> phase) {
        engine::TouchEvent event;
        if (phase) {
            event.touches.push_back({.id = 1, .phase = *phase, .target = button});
        }
        button->dispatch(engine::TouchEvent::TOUCH, event);
    };
    // Plays press, move, release, two hovers and then leaving, in that order, so the recorded
    // words show which actions ran and when.
    const auto everyPhase = [&] {
        for (const auto phase :
             {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended,
              engine::TouchPhase::Hover, engine::TouchPhase::Hover}) {
            touch(phase);
        }
        touch(std::nullopt);
    };

    DisplayUtil::addTouchAction(button, TouchActions{.onRelease = [&] { heard.push_back("up"); }});
    everyPhase();
    EXPECT_THAT(heard, testing::ElementsAre("up"));
    EXPECT_TRUE(button->useHandCursor());

    heard.clear();
    // Added beside the first record, not in its place: "up" still comes from the earlier one. A
    // repeated hover reports "over" again, and the flags switch the hand cursor back off.
    DisplayUtil::addTouchAction(button,
                                TouchActions{.onPress = [&] { heard.push_back("down"); },
                                             .onMove = [&] { heard.push_back("move"); },
                                             .onRollOver = [&] { heard.push_back("over"); },
                                             .onRollOut = [&] { heard.push_back("out"); }},
                                false, false);
    everyPhase();
    EXPECT_THAT(heard, testing::ElementsAre("down", "move", "up", "over", "over", "out"))
        << "both records answer";
    EXPECT_FALSE(button->useHandCursor());

    heard.clear();
    // An absent record is accepted, and clearing then silences both earlier records at once.
    DisplayUtil::addTouchAction(button, std::nullopt);
    DisplayUtil::clearTouchActions(button);
    everyPhase();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Display, ReadsPointsRectanglesAndPositionsFromData) {
    EXPECT_EQ(DisplayUtil::toPoint(Value::object({{"x", 3}, {"y", 4}})), (Point{3, 4}));
    // Missing data gives no point at all, which callers can tell apart from a point at 0, 0.
    EXPECT_EQ(DisplayUtil::toPoint(Value()), std::nullopt);
    EXPECT_EQ(
        DisplayUtil::toRectangle(Value::object({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}})),
        (engine::Rectangle{1, 2, 3, 4}));
    EXPECT_EQ(DisplayUtil::toRectangle(nullptr), std::nullopt);

    // The target starts at 10, 20, and an absent or null coordinate leaves that axis alone, while
    // 0 counts as given. The offset is added to the data, 1 + 5 and 2 + 5 giving 6, 7, but has no
    // effect when there is no data.
    const struct {
        Value data;
        std::optional<Point> offset;
        Point position;
    } cases[] = {
        {Value::object({{"x", 0}}), std::nullopt, {0, 20}},
        {Value::object({{"y", 5}, {"x", nullptr}}), std::nullopt, {10, 5}},
        {Value::object({{"x", 1}, {"y", 2}}), Point{5, 5}, {6, 7}},
        {Value(), Point{5, 5}, {10, 20}},
    };
    for (const auto& [data, offset, position] : cases) {
        auto target = make<engine::Quad>(1, 1);
        target->setPosition(10, 20);
        DisplayUtil::position(target, data, offset);
        EXPECT_EQ(target->bounds().topLeft(), position);
    }
}

TEST_F(Display, BobsAnArrowAlongItsOwnAxis) {
    // Taller than wide, so the pivot is the middle of the bottom edge and the tip end moves up.
    auto upright = DisplayUtil::showArrow(blank(10, 30), {100, 100});
    EXPECT_EQ(upright->pivotX(), 5);
    EXPECT_EQ(upright->pivotY(), 30);
    EXPECT_FALSE(upright->touchable());
    // Wider than tall, so the pivot is halfway down the left edge. The last two arguments are the
    // seconds for one way and the distance.
    auto wide = DisplayUtil::showArrow(blank(30, 10), {50, 50}, engine::PI / 2, 2, 0.3, 10);
    EXPECT_EQ(wide->pivotY(), 5);
    // A rotation that is not a number becomes 0, and a distance of 0 keeps the arrow still.
    auto still = DisplayUtil::showArrow(blank(30, 10), {50, 50}, engine::NOT_A_NUMBER, 1, 0.3, 0);
    EXPECT_EQ(still->rotation(), 0);

    // One way takes 0.3 seconds, so the arrows are now at their far ends; the same time again
    // brings them back.
    host.run(0.3);
    EXPECT_NEAR(upright->y(), 80, 1) << "an upright arrow bobs up";
    EXPECT_NEAR(upright->x(), 100, 1e-9);
    EXPECT_NEAR(wide->y(), 60, 1) << "a wide arrow turned a quarter bobs down";
    // The pivot sits 5 below the top, which puts the top edge at 50 - 5 = 45.
    EXPECT_EQ(still->bounds().topLeft(), (Point{50, 45}));
    host.run(0.3);
    EXPECT_NEAR(upright->y(), 100, 1) << "and back";
}

TEST_F(Display, PlaysAClipOnceAndDisposesOfIt) {
    auto layer = make<engine::Sprite>();
    // Three frames at ten a second last 0.3 seconds, so the checks at 0.2 and 0.4 fall either side
    // of the end.
    auto clip = make<engine::MovieClip>(
        std::vector<engine::Texture>{blank(4, 4), blank(4, 4), blank(4, 4)}, 10);
    // A looping clip would not finish by itself, so this shows that the helper ends it after one
    // round anyway.
    clip->setLoop(true);
    layer->addChild(clip);
    int calls = 0;
    DisplayUtil::playAndDispose(clip, [&] { ++calls; });
    host.run(0.2);
    EXPECT_EQ(clip->parent(), layer.get()) << "still playing";
    host.run(0.2);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(calls, 1);
    // Long enough for several more rounds, which would show up as further calls.
    host.run(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace core
