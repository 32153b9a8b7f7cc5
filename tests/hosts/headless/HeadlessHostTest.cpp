/*
 * Drives a HeadlessHost through its scripted clock, touches, network, storage, sound, pictures,
 * notifications and store, and checks what the engine reports back. Time moves only when a test
 * advances the host with calls such as step, run or runUntil, so a test makes a request, advances
 * the host and then looks at the answer. Engine code finds the host through globals such as
 * Clock::current() and Host::current(), so a host is made before anything that uses them.
 * Callbacks are tied to a Scope as their owner, and the end of that Scope cancels them.
 */
#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include "engine/base/Actor.h"
#include "engine/load/LoadQueue.h"
#include "hosts/RecordingApp.h"
#include "hosts/headless/HeadlessHost.h"

namespace hosts {
namespace {

using engine::Failure;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Result;
using Phase = engine::PointerInput::Phase;
using testing::ElementsAre;

TEST(HeadlessHost, RunsMinutesOfVirtualTimeFrameByFrame) {
    HeadlessHost host;
    engine::Scope scope;
    std::vector<std::int64_t> fired;
    scope.after(600, [&] { fired.push_back(engine::Clock::current().now()); });
    int frames = 0;
    scope.everyFrame([&] { ++frames; });

    // run takes seconds while the clock counts milliseconds, so 600 becomes 600000. The timer is
    // due at the very instant the run ends and must still fire within it.
    host.run(600);
    EXPECT_THAT(fired, ElementsAre(600000));
    EXPECT_EQ(frames, 600 * HeadlessHost::FRAMES_PER_SECOND);
    EXPECT_EQ(engine::Clock::current().now(), 600000);
}

TEST(HeadlessHost, RepeatsItsChanceFromItsSeed) {
    // Each call makes its own host, which is gone again on return, so no chance state carries over
    // from one call to the next. The braces fix the order of the three draws from left to right.
    auto draws = [](std::uint64_t seed) {
        HeadlessHost host({.seed = seed});
        return std::vector{engine::Random::next(), engine::Random::next(), engine::Random::next()};
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(HeadlessHost, PlaysScriptedTouchesWithTwoFingers) {
    HeadlessHost host;
    RecordingApp app;
    host.attach(app);
    // Finger 2 stays down during the whole drag, which itself uses finger 1, as does the later
    // tap. The expected list shows the two overlapping without mixing their ids.
    host.touchDown(2, {500, 500});
    host.drag({0, 0}, {90, 30}, 0.1);
    host.touchUp(2, {510, 500});
    host.tap({7, 7});

    std::vector<std::pair<int, Phase>> events;
    for (const auto& input : app.pointers) {
        events.emplace_back(input.id, input.phase);
    }
    EXPECT_THAT(events, ElementsAre(std::pair(2, Phase::Began), std::pair(1, Phase::Began),
                                    std::pair(1, Phase::Moved), std::pair(1, Phase::Moved),
                                    std::pair(1, Phase::Moved), std::pair(1, Phase::Ended),
                                    std::pair(2, Phase::Ended), std::pair(1, Phase::Began),
                                    std::pair(1, Phase::Ended)));
    // The drag of 0.1 seconds gives three moves, each a third of the way. Events 2 to 4 are those
    // moves, so event 2 stands at (90/3, 30/3) = (30, 10) and event 4 exactly at the end point.
    EXPECT_EQ(app.pointers[4].position, (engine::Point{90, 30}));
    EXPECT_EQ(app.pointers[2].position, (engine::Point{30, 10}));
}

TEST(HeadlessHost, ReportsItsSizeAndRestoresGraphicsWhereTheDeviceLosesThem) {
    for (const auto& [device, restores] :
         {std::pair(DeviceProfile::Kind::Android, 1), std::pair(DeviceProfile::Kind::Ios, 0)}) {
        HeadlessHost host({.device = device});
        RecordingApp app;
        host.attach(app);
        host.resize({600, 900});
        // Attaching already reports the default size of 1024 by 768, so the resize adds a second
        // entry rather than the first.
        EXPECT_THAT(app.sizes, ElementsAre(engine::Point{1024, 768}, engine::Point{600, 900}));
        EXPECT_EQ(app.restores, restores);
    }
}

struct HeadlessNetwork : testing::Test {
    HeadlessNetwork() {
        // The echoed address lets a test tell that the answer belongs to its own request and came
        // from this route.
        host.scriptedHttp().route("http://game.test/", [](const HttpRequest& request) {
            return HttpResponse{.status = 200, .body = engine::bytesOf("echo:" + request.url)};
        });
        host.scriptedHttp().route("http://game.test/gone",
                                  [](const HttpRequest&) { return HttpResponse{.status = 410}; });
    }

    // Sends one request and returns its answer, or nothing if none came within ten virtual
    // seconds. The callback writes to a local variable by reference, so the run has to outlast the
    // timeout and the delays used with it: here 5 seconds and at most 6.
    std::optional<Result<HttpResponse>> fetch(const std::string& url, double timeout = 5) {
        std::optional<Result<HttpResponse>> answer;
        host.http().send({.url = url, .timeout = timeout},
                         {&caller, [&](const Result<HttpResponse>& result) { answer = result; }});
        // An answer must never arrive before send has returned, so that callers can finish their
        // own setup first.
        EXPECT_FALSE(answer) << "answered inside send";
        host.run(10);
        return answer;
    }

    // The host is declared before the caller and so is destroyed after it: the callbacks lose
    // their owner while the host still exists.
    HeadlessHost host;
    engine::Scope caller;
};

TEST_F(HeadlessNetwork, AnswersFromItsRoutesAndFailsAsTheFaultsSay) {
    // An empty failure means that the request should succeed with the given status. For a failure
    // without any HTTP answer, such as offline or timeout, the status is 0.
    struct Case {
        const char* name;
        ScriptedHttp::Faults faults;
        std::string url;
        std::optional<Failure::Kind> failure;
        int status;
    };
    // The address ending in "gone" matches both routes, and the longer prefix wins with 410, which
    // arrives as a Failure and not as a value. The two slow cases lie on either side of the 5
    // second timeout: a delay of 6 fails, a delay of 4 succeeds.
    const Case cases[] = {
        {"fine", {}, "http://game.test/a", std::nullopt, 200},
        {"longest prefix", {}, "http://game.test/gone", Failure::Kind::Status, 410},
        {"unrouted", {}, "http://elsewhere.test/", Failure::Kind::Status, 404},
        {"failing", {.failing = true}, "http://game.test/a", Failure::Kind::Status, 500},
        {"offline", {.offline = true}, "http://game.test/a", Failure::Kind::Network, 0},
        {"slow", {.delay = 6}, "http://game.test/a", Failure::Kind::Timeout, 0},
        {"slow in time", {.delay = 4}, "http://game.test/a", std::nullopt, 200},
    };
    for (const Case& test : cases) {
        // One host serves all cases, so the faults set here must replace the earlier ones
        // entirely. The slow case after the offline one shows it: it expects a timeout, not a
        // network failure.
        host.scriptedHttp().setFaults(test.faults);
        const auto answer = fetch(test.url);
        // The outer check asks whether an answer came at all, the inner ones whether it is a
        // success. Both stop the test before a missing answer, value or failure is read.
        ASSERT_TRUE(answer) << test.name;
        if (test.failure) {
            ASSERT_FALSE(*answer) << test.name;
            EXPECT_EQ(answer->failure().kind, *test.failure) << test.name;
            EXPECT_EQ(answer->failure().status, test.status) << test.name;
        } else {
            ASSERT_TRUE(*answer) << test.name;
            EXPECT_EQ(answer->value().status, test.status) << test.name;
            EXPECT_EQ(engine::textOf(answer->value().body), "echo:" + test.url) << test.name;
        }
    }
}

TEST_F(HeadlessNetwork, GarblesAnswersAndGoesOfflineWithTheDevice) {
    host.scriptedHttp().setFaults({.garbled = true});
    // Garbling spoils only the body: the request still counts as a success, so callers have to
    // cope with bad content themselves.
    const auto answer = fetch("http://game.test/abcdef");
    ASSERT_TRUE(answer && *answer);
    EXPECT_NE(engine::textOf(answer->value().body), "echo:http://game.test/abcdef");

    std::vector<bool> changes;
    host.device().watchReachability(
        {&caller, [&](bool reachable) { changes.push_back(reachable); }});
    // Watchers hear of the change without the host being advanced, and registering alone reports
    // nothing, hence exactly two entries.
    host.setOffline(true);
    host.setOffline(false);
    EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(HeadlessNetwork, DropsTheAnswerOfAGoneOwner) {
    int calls = 0;
    {
        // The owner ends while the request is still under way. The run afterwards gives the answer
        // time to arrive, so a count of 0 means it was dropped and not merely late.
        engine::Scope shortLived;
        host.http().send({.url = "http://game.test/a"}, {&shortLived, [&] { ++calls; }});
    }
    host.run(1);
    EXPECT_EQ(calls, 0);
}

TEST(HeadlessStorage, RefusesOrFillsUpOnDemand) {
    HeadlessHost host;
    auto& files = host.files();
    ASSERT_TRUE(files.writeStored("store", engine::bytesOf("old")));
    // A full storage fails the write and must leave the old content whole, which the last read of
    // "old" confirms.
    host.memoryFiles().setStorageFault(MemoryFiles::StorageFault::Full);
    const auto full = files.writeStored("store", engine::bytesOf("new"));
    ASSERT_FALSE(full);
    EXPECT_EQ(full.failure().kind, Failure::Kind::Full);
    // Refusing also blocks reads, though the content is still there once the fault is lifted.
    host.memoryFiles().setStorageFault(MemoryFiles::StorageFault::Refusing);
    EXPECT_EQ(files.readStored("store").failure().kind, Failure::Kind::Refused);
    host.memoryFiles().setStorageFault(MemoryFiles::StorageFault::None);
    EXPECT_EQ(engine::textOf(files.readStored("store").value()), "old");

    auto& store = host.memoryStore();
    // The first key and value come to 3 + 5 = 8 bytes, within 10. The second pair would add 10
    // more, making 18, and is turned away. Setting "key" again replaces its value, so the total
    // stays at 8.
    store.setCapacity(10);
    EXPECT_TRUE(store.set("key", "value"));
    EXPECT_EQ(store.set("other", "value").failure().kind, Failure::Kind::Full);
    EXPECT_TRUE(store.set("key", "seven"));
    // Unlike the files above, a refusing store still answers reads, and the refused write leaves
    // "seven" in place.
    store.setRefusing(true);
    EXPECT_EQ(store.set("key", "v").failure().kind, Failure::Kind::Refused);
    EXPECT_EQ(store.get("key"), "seven");
}

TEST(HeadlessAudio, PlaysItsLoopsInVirtualTime) {
    HeadlessHost host;
    engine::Scope scope;
    auto& audio = host.audio();
    std::optional<engine::SoundId> sound;
    audio.decode(silentWav(1000, 500), {&scope, [&](const Result<engine::SoundId>& decoded) {
                                            sound = decoded.value();
                                        }});
    // Decoding answers through its callback, so the host has to advance once before the sound
    // exists.
    host.step();
    ASSERT_TRUE(sound);
    EXPECT_EQ(audio.duration(*sound), 500);

    std::vector<std::int64_t> finished;
    const std::int64_t started = engine::Clock::current().now();
    // Each pass begins at 100 and runs to the end at 500, so it lasts 400 ms, and three passes end
    // 1200 ms after the start.
    const auto voice = audio.play(
        *sound, {.loops = 3, .start = 100, .finished = {&scope, [&] {
                                                            finished.push_back(
                                                                engine::Clock::current().now());
                                                        }}});
    host.run(0.5);
    // After 500 ms one pass of 400 is over and the second is 100 ms in, so the position is 100 +
    // 100 = 200.
    EXPECT_EQ(audio.position(voice), 100 + 100);
    host.run(1);
    EXPECT_THAT(finished, ElementsAre(started + 3 * 400));
    EXPECT_FALSE(audio.isPlaying(voice));
}

TEST(HeadlessPictures, DrawOnlyWhenAskedAndShowWhatTheAppDrew) {
    struct ClearingApp : RecordingApp {
        void frame() override {
            RecordingApp::frame();
            glClearColor(1, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    };
    HeadlessHost host({.size = {64, 32}});
    ClearingApp app;
    host.attach(app);
    // Running the host moves time on without asking the app for a frame; picture() below is what
    // causes the single one.
    host.run(1);
    EXPECT_EQ(app.frames, 0);

    const engine::Bitmap picture = host.picture();
    EXPECT_EQ(app.frames, 1);
    EXPECT_EQ(app.restores, 1);
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 32);
    // The last pixel of the last row proves that the clear reached the far corner. The pointers
    // span its four bytes: red, green, blue and alpha.
    EXPECT_THAT(std::vector(picture.at(63, 31), picture.at(63, 31) + 4),
                ElementsAre(255, 0, 0, 255));
}

} // namespace
} // namespace hosts

namespace hosts {
namespace {

TEST(HeadlessLoading, LoadsAssetsAndAnswersThroughTheCurrentHost) {
    HeadlessHost host;
    host.memoryFiles().addAsset("/assets/config.json", engine::bytesOf("{\"apiPath\": \"/api\"}"));
    host.scriptedHttp().route("http://photos.test/", [](const engine::HttpRequest&) {
        return engine::HttpResponse{.status = 200, .body = engine::bytesOf("not a picture")};
    });
    engine::LoadQueue queue;
    // The leading dot and the query are left out when the asset is looked up, so this finds
    // "/assets/config.json".
    queue.enqueue("./assets/config.json?rev=3", engine::LoadKind::Text);
    queue.enqueue("http://photos.test/friend.jpg", engine::LoadKind::Picture);
    std::vector<double> progress;
    engine::Scope caller;
    queue.load({&caller, [&](double fraction) { progress.push_back(fraction); }});

    EXPECT_TRUE(host.runUntil([&] { return !queue.isLoading(); }, 1));
    // Progress counts finished items, failed ones included, so it reaches 1.0 although the second
    // answer cannot be decoded as a picture.
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(queue.item(0).text, "{\"apiPath\": \"/api\"}");
    EXPECT_EQ(queue.item(1).failure->kind, engine::Failure::Kind::Damaged);
}

} // namespace
} // namespace hosts

namespace hosts {
namespace {

TEST(HeadlessDevice, ShowsLocalNotificationsWhenTheyComeDue) {
    HeadlessHost host;
    auto& device = host.device();
    device.scheduleNotification({.id = 111, .delay = 10, .title = "lives"});
    device.scheduleNotification({.id = 7, .delay = 5, .title = "first"});
    device.scheduleNotification({.id = 8, .delay = 1, .title = "cancelled"});
    device.cancelNotification(8);
    // Scheduling an id again replaces the pending notification: 111 moves from 10 to 20 seconds.
    // Otherwise two would have been shown by second 19.
    device.scheduleNotification({.id = 111, .delay = 20, .title = "lives, later"});

    host.run(19);
    ASSERT_EQ(host.shownNotifications().size(), 1u);
    host.run(2);
    std::vector<std::string> titles;
    for (const auto& notification : host.shownNotifications()) {
        titles.push_back(notification.title);
    }
    EXPECT_THAT(titles, ElementsAre("first", "lives, later"));
}

TEST(HeadlessStore, AnswersEachPurchaseLaterWithTheOutcomeSetLast) {
    HeadlessHost host;
    engine::Scope scope;
    std::vector<bool> answers;
    auto buy = [&](const std::string& product) {
        // The purchase goes through the current host, as game code would reach it, while the
        // outcome is set on the host object itself.
        engine::Host::current().store().purchase(
            {.productId = product, .userId = "7", .password = "secret"},
            {&scope, [&](const engine::Status& status) { answers.push_back(status.isOk()); }});
    };
    buy("1");
    EXPECT_TRUE(answers.empty());
    host.step();
    host.scriptedStore().setOutcome(Failure{.kind = Failure::Kind::Refused});
    buy("2");
    host.scriptedStore().setSupported(false);
    buy("3");
    host.step();

    EXPECT_THAT(answers, ElementsAre(true, false, false));
    // A refused purchase is still recorded, but one made while the store is unsupported only gets
    // its failing answer.
    ASSERT_EQ(host.scriptedStore().purchases().size(), 2U);
    EXPECT_EQ(host.scriptedStore().purchases()[1].productId, "2");
}

} // namespace
} // namespace hosts
