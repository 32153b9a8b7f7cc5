#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/base/Bitmap.h"
#include "engine/host/Bytes.h"
#include "engine/host/Result.h"

namespace engine {

class Files;
class Http;
class Images;

enum class LoadKind { Bytes, Text, Picture };

/// One file of a queue, and what became of it.
struct Loaded {
    std::string address;
    LoadKind kind = LoadKind::Bytes;
    /// Set when the load failed; the content is then empty.
    std::optional<Failure> failure;
    Bytes bytes;
    std::string text;
    Bitmap picture;

    bool isOk() const { return !failure; }
};

/// Loads a batch of files, as bytes, text or pictures, and reports how far it has come.
///
/// An address that begins with "http://" or "https://" is fetched, any other is a packaged asset.
/// Progress arrives later, never inside `load`, and rises with every file that is in, failed or
/// not, to exactly 1, which it reports exactly once. Destroying the queue ends its loads, and so
/// does the end of the progress callback's owner.
class LoadQueue : public Actor {
public:
    static constexpr int DEFAULT_PARALLEL_LOADS = 4;

    struct Sources {
        Files* files = nullptr;
        Http* http = nullptr;
        Images* images = nullptr;
    };

    /// Loads through the current host.
    LoadQueue();
    explicit LoadQueue(Sources sources);

    /// Adds a file to the next `load`. Its callback runs when that file is in or has failed.
    /// Returns its index among the items.
    std::size_t enqueue(std::string address, LoadKind kind, Callback<const Loaded&> done = nullptr);
    void setParallelLoads(int count);

    /// Starts loading what was enqueued. A queue that is loading takes no new files.
    void load(Callback<double> progress);

    bool isLoading() const { return _isLoading; }
    std::size_t size() const { return _items.size(); }
    const Loaded& item(std::size_t index) const { return _items[index].loaded; }
    int failureCount() const;

private:
    struct Item {
        Loaded loaded;
        Callback<const Loaded&> done;
        bool isStarted = false;
        bool isFinished = false;
    };

    void startNext();
    void start(std::size_t index);
    void fetch(std::size_t index);
    void readAsset(std::size_t index);
    void receive(std::size_t index, const Result<Bytes>& result);
    void decodePicture(std::size_t index, Bytes bytes);
    void finish(std::size_t index, std::optional<Failure> failure);
    void scheduleReport();
    void report();

    Sources _sources;
    std::vector<Item> _items;
    std::size_t _firstOfRun = 0;
    std::size_t _finishedOfRun = 0;
    int _running = 0;
    int _parallelLoads = DEFAULT_PARALLEL_LOADS;
    Callback<double> _progress;
    bool _isLoading = false;
    bool _isReportDue = false;
};

} // namespace engine
