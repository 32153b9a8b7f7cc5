#pragma once

#include <functional>
#include <map>

#include "engine/base/Owner.h"
#include "hosts/browser/FetchOutcome.h"

namespace hosts {

/// The requests that the browser is fetching, for files and HTTP alike.
///
/// Each end is handed on once, on the main thread, after the start has returned. A request whose
/// caller is gone is cancelled at the next sweep, and its end is never handed on.
class BrowserFetches {
public:
    using Finish = std::function<void(FetchOutcome)>;

    BrowserFetches();
    ~BrowserFetches();
    BrowserFetches(const BrowserFetches&) = delete;
    BrowserFetches& operator=(const BrowserFetches&) = delete;

    /// `caller` is the lifetime of whoever waits for the end.
    void start(const engine::HttpRequest& request, engine::Lifetime caller, Finish finish);
    void sweep();

    /// From the page's script.
    static void finish(int id, FetchOutcome outcome);

private:
    struct Running {
        engine::Lifetime caller;
        Finish finish;
    };

    static inline BrowserFetches* _instance = nullptr;
    std::map<int, Running> _running;
    int _nextId = 1;
};

} // namespace hosts
