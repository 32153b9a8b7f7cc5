#pragma once

#include "engine/host/Http.h"
#include "hosts/browser/BrowserFetches.h"

namespace engine {

/// HTTP through the browser's fetch. The page's own rules for other sites apply to it.
class BrowserHttp : public Http {
public:
    explicit BrowserHttp(BrowserFetches& fetches) : _fetches(fetches) {}

    void send(HttpRequest request, Callback<const Result<HttpResponse>&> done) override;

private:
    BrowserFetches& _fetches;
};

} // namespace engine
