/*
 * Loads a batch of addresses, several at a time, and reports progress as a fraction. Items are
 * enqueued first; load() then starts as many as the limit permits, and each passes through
 * receive(), and for pictures a decoder, to finish(), which runs the item's callback and starts
 * the next. Items stay in the list after their run, and `_firstOfRun` marks where the current run
 * begins. Progress is reported from a timer, so several finishes may share one report.
 */
#include "engine/load/LoadQueue.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <utility>

#include "engine/host/Files.h"
#include "engine/host/Host.h"
#include "engine/host/Http.h"
#include "engine/host/Images.h"

namespace engine {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool isRemote(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string textWithoutByteOrderMark(const Bytes& bytes) {
    std::string text = textOf(bytes);
    if (std::string_view(text).starts_with(BYTE_ORDER_MARK)) {
        text.erase(0, BYTE_ORDER_MARK.size());
    }
    return text;
}

} // namespace

LoadQueue::LoadQueue()
    : LoadQueue(Sources{.files = &Host::current().files(),
                        .http = &Host::current().http(),
                        .images = &Host::current().images()}) {}

LoadQueue::LoadQueue(Sources sources) : _sources(sources) {}

std::size_t LoadQueue::enqueue(std::string address, LoadKind kind, Callback<const Loaded&> done) {
    // The list must not grow during a run, since report() takes its total from the list's size.
    assert(!_isLoading);
    Item item;
    item.loaded.address = std::move(address);
    item.loaded.kind = kind;
    item.done = std::move(done);
    _items.push_back(std::move(item));
    // Nothing here removes items, so the index stays valid through later runs.
    return _items.size() - 1;
}

void LoadQueue::setParallelLoads(int count) {
    // With a limit of 0, startNext() would start nothing and the run would never complete.
    _parallelLoads = std::max(count, 1);
}

void LoadQueue::load(Callback<double> progress) {
    assert(!_isLoading);
    _progress = std::move(progress);
    _isLoading = true;
    _finishedOfRun = 0;
    startNext();
    // An empty run still reports, and a host that answered at once has not reported either.
    scheduleReport();
}

// Counts over all runs so far, not just the current one.
int LoadQueue::failureCount() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const Item& item) {
        return item.isFinished && item.loaded.failure;
    }));
}

void LoadQueue::startNext() {
    for (std::size_t index = _firstOfRun; index < _items.size(); ++index) {
        // Tested again before each item, because a start that is answered at once changes the
        // count. Once the owner of the progress callback is gone, no further item is started.
        if (_running >= _parallelLoads || !_progress.lifetime().isAlive()) {
            return;
        }
        if (!_items[index].isStarted) {
            start(index);
        }
    }
}

void LoadQueue::start(std::size_t index) {
    _items[index].isStarted = true;
    ++_running;
    if (isRemote(_items[index].loaded.address)) {
        fetch(index);
    } else {
        readAsset(index);
    }
}

void LoadQueue::fetch(std::size_t index) {
    HttpRequest request;
    request.url = _items[index].loaded.address;
    _sources.http->send(std::move(request),
                        {this, [this, index](const Result<HttpResponse>& answer) {
                             if (answer) {
                                 receive(index, answer.value().body);
                             } else {
                                 receive(index, answer.failure());
                             }
                         }});
}

void LoadQueue::readAsset(std::size_t index) {
    _sources.files->readAsset(
        _items[index].loaded.address,
        {this, [this, index](const Result<Bytes>& content) { receive(index, content); }});
}

void LoadQueue::receive(std::size_t index, const Result<Bytes>& result) {
    if (!result) {
        finish(index, result.failure());
        return;
    }
    Loaded& loaded = _items[index].loaded;
    switch (loaded.kind) {
    case LoadKind::Bytes:
        loaded.bytes = result.value();
        finish(index, std::nullopt);
        break;
    case LoadKind::Text:
        loaded.text = textWithoutByteOrderMark(result.value());
        finish(index, std::nullopt);
        break;
    case LoadKind::Picture:
        decodePicture(index, result.value());
        break;
    }
}

// The item still counts as running until its picture is decoded, so decoding takes up one of the
// parallel loads too.
void LoadQueue::decodePicture(std::size_t index, Bytes bytes) {
    _sources.images->decode(std::move(bytes), {this, [this, index](const Result<Bitmap>& picture) {
                                                   if (picture) {
                                                       _items[index].loaded.picture =
                                                           picture.value();
                                                       finish(index, std::nullopt);
                                                   } else {
                                                       finish(index, picture.failure());
                                                   }
                                               }});
}

void LoadQueue::finish(std::size_t index, std::optional<Failure> failure) {
    Item& item = _items[index];
    item.isFinished = true;
    item.loaded.failure = std::move(failure);
    --_running;
    ++_finishedOfRun;
    // The callback may destroy the queue, so nothing of it is touched afterwards.
    const Lifetime alive = lifetime();
    // A local copy, because the item and its callback go away with the queue if the call destroys
    // it.
    const Callback<const Loaded&> done = item.done;
    done(item.loaded);
    if (alive.isAlive()) {
        startNext();
        scheduleReport();
    }
}

void LoadQueue::scheduleReport() {
    if (!_isReportDue && _isLoading) {
        _isReportDue = true;
        after(0, [this] { report(); });
    }
}

void LoadQueue::report() {
    _isReportDue = false;
    const std::size_t total = _items.size() - _firstOfRun;
    // Only the current run counts: with 3 items from earlier runs and 4 new ones, the total is 7 -
    // 3 = 4, and one finish reports 0.25. An empty run has 0 of 0 finished, so it is complete and
    // never reaches the division below.
    const bool isComplete = _finishedOfRun == total;
    if (isComplete) {
        // The run is closed before the callback hears 1.0, so that the callback may already
        // enqueue items for the next run.
        _isLoading = false;
        _firstOfRun = _items.size();
        _progress(1.0);
    } else {
        _progress(static_cast<double>(_finishedOfRun) / static_cast<double>(total));
    }
}

} // namespace engine
