#include <map>

#include <gmock/gmock.h>

#include "engine/host/Files.h"
#include "engine/host/Http.h"
#include "engine/host/Images.h"
#include "engine/load/LoadQueue.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Answers each read after a delay of its own, in milliseconds of the clock.
class SlowFiles : public Files {
public:
    struct Entry {
        std::string content;
        std::int64_t delay = 10;
    };

    void readAsset(const std::string& path, Callback<const Result<Bytes>&> done) override {
        // Counts reads when they begin, so a test can see how many are under way before any has
        // answered.
        ++reads;
        const auto found = entries.find(path);
        const std::int64_t delay = found == entries.end() ? 5 : found->second.delay;
        // The timer takes seconds, hence the division. The iterator is kept until the answer, so
        // the entry must not be erased meanwhile. A missing path answers after 5 milliseconds.
        scope.after(static_cast<double>(delay) / 1000, [found, done, this] {
            if (found == entries.end()) {
                done(Failure{.kind = Failure::Kind::Missing, .message = "no such asset"});
            } else {
                done(bytesOf(found->second.content));
            }
        });
    }
    // The queue is tested with assets alone, so the methods for stored files just report failure.
    Result<Bytes> readStored(const std::string&) override { return Failure{}; }
    Status writeStored(const std::string&, const Bytes&) override { return Failure{}; }
    Status removeStored(const std::string&) override { return Failure{}; }

    std::map<std::string, Entry> entries;
    int reads = 0;
    Scope scope;
};

/// Takes a "picture" to be its width in decimal text, one pixel high.
class TextImages : public Images {
public:
    void decode(Bytes encoded, Callback<const Result<Bitmap>&> done) override {
        scope.after(0, [encoded, done] {
            // std::atoi gives 0 for text that does not start with a number, so "x" counts as
            // damaged, while "7" gives a picture of 7 by 1.
            const int width = std::atoi(textOf(encoded).c_str());
            if (width > 0) {
                done(Bitmap(width, 1));
            } else {
                done(Failure{.kind = Failure::Kind::Damaged});
            }
        });
    }
    Scope scope;
};

class NoHttp : public Http {
public:
    void send(HttpRequest request, Callback<const Result<HttpResponse>&> done) override {
        urls.push_back(request.url);
        // Each request fails, but after the call has returned, as a real network would.
        scope.after(0, [done] { done(Failure{.kind = Failure::Kind::Network}); });
    }
    std::vector<std::string> urls;
    Scope scope;
};

struct ALoadQueue : testing::Test {
    void runFor(std::int64_t milliseconds) {
        // Moves in steps of one millisecond, so that a load started by the end of another begins
        // at about that moment and not at the end of the whole span.
        for (std::int64_t end = clock.now() + milliseconds; clock.now() < end;) {
            clock.advanceTo(clock.now() + 1);
        }
    }

    Clock clock;
    SlowFiles files;
    TextImages images;
    NoHttp http;
    Scope caller;
    std::vector<double> progress;
    LoadQueue::Sources sources{.files = &files, .http = &http, .images = &images};
};

TEST_F(ALoadQueue, ReportsRisingProgressAndOneFinalOneAlsoWhenFilesFail) {
    // The delays make the files end in another order than they were queued: "/b.png" is read after
    // 10 milliseconds, "/a.txt" after 30.
    files.entries = {{"/a.txt", {"alpha", 30}}, {"/b.png", {"7", 10}}, {"/c.png", {"x", 20}}};
    LoadQueue queue(sources);
    queue.setParallelLoads(2);
    for (const char* path : {"/a.txt", "/b.png", "/missing", "/c.png"}) {
        queue.enqueue(path,
                      std::string(path).ends_with(".png") ? LoadKind::Picture : LoadKind::Text);
    }
    queue.load({&caller, [&](double fraction) { progress.push_back(fraction); }});
    EXPECT_TRUE(progress.empty()) << "progress arrived inside load";

    runFor(200);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Sorted and without equal neighbours means that the progress rises strictly, so no fraction
    // is reported twice.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end());
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_FALSE(queue.isLoading());

    // Items are numbered in the order of enqueue, whatever order they finish in.
    EXPECT_EQ(queue.item(0).text, "alpha");
    EXPECT_EQ(queue.item(1).picture.width, 7);
    EXPECT_EQ(queue.item(2).failure->kind, Failure::Kind::Missing);
    EXPECT_EQ(queue.item(3).failure->kind, Failure::Kind::Damaged);
    // The missing file and the undecodable picture both fail, yet progress still reached 1.
    EXPECT_EQ(queue.failureCount(), 2);
}

TEST_F(ALoadQueue, AnEmptyQueueCompletesLater) {
    LoadQueue queue(sources);
    queue.load({&caller, [&](double fraction) { progress.push_back(fraction); }});
    // Even with nothing to load, completion is reported after load has returned, so callers can
    // rely on one order of events.
    EXPECT_TRUE(progress.empty());
    runFor(1);
    EXPECT_THAT(progress, ElementsAre(1.0));
}

TEST_F(ALoadQueue, KeepsToItsLimitOfParallelLoadsAndFetchesRemoteAddresses) {
    files.entries = {{"/1", {"", 10}}, {"/2", {"", 10}}, {"/3", {"", 10}}};
    LoadQueue queue(sources);
    queue.setParallelLoads(2);
    std::vector<std::string> finished;
    for (const char* path : {"/1", "/2", "/3", "https://example.test/x"}) {
        queue.enqueue(path, LoadKind::Bytes,
                      {&caller, [&](const Loaded& item) { finished.push_back(item.address); }});
    }
    queue.load({&caller, [](double) {}});
    // The first two reads begin inside load itself; the rest wait for a free place.
    EXPECT_EQ(files.reads, 2);
    runFor(11);
    // Both reads ended at 10 milliseconds. "/3" takes one place and the remote address the other,
    // which does not count as a file read.
    EXPECT_EQ(files.reads, 3);
    runFor(50);
    EXPECT_THAT(http.urls, ElementsAre("https://example.test/x"));
    // The callback of an item also runs when its load fails, as the remote one does.
    EXPECT_EQ(finished.size(), 4u);
    EXPECT_EQ(queue.item(3).failure->kind, Failure::Kind::Network);
}

TEST_F(ALoadQueue, EndsWithItsOwnerOrTheOwnerOfItsProgress) {
    files.entries = {{"/1", {"one", 10}}, {"/2", {"two", 10}}};
    int calls = 0;
    {
        // This queue ends before the clock moves, so its read is still under way and neither
        // callback may run.
        LoadQueue queue(sources);
        queue.enqueue("/1", LoadKind::Text, {&caller, [&] { ++calls; }});
        queue.load({&caller, [&] { ++calls; }});
    }
    runFor(50);
    EXPECT_EQ(calls, 0);

    LoadQueue queue(sources);
    // With one load at a time, "/2" is still waiting when the owner of the progress callback goes.
    queue.setParallelLoads(1);
    queue.enqueue("/1", LoadKind::Text);
    queue.enqueue("/2", LoadKind::Text);
    {
        Scope shortLived;
        queue.load({&shortLived, [&] { ++calls; }});
    }
    runFor(50);
    EXPECT_EQ(calls, 0);
    // One read came from the first queue and one from the second; a third would mean that loading
    // went on with nobody to hear of it.
    EXPECT_EQ(files.reads, 2) << "the second file was read after its caller had gone";
}

} // namespace
} // namespace engine
