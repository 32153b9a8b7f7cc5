#pragma once

#include "engine/host/Http.h"
#include "hosts/browser/BrowserFetches.h"

namespace hosts {

/// HTTP through the browser's fetch. The page's own rules for other sites apply to it.
class BrowserHttp : public engine::Http {
public:
    explicit BrowserHttp(BrowserFetches& fetches) : _fetches(fetches) {}

    void send(engine::HttpRequest request,
              engine::Callback<const engine::Result<engine::HttpResponse>&> done) override;

private:
    BrowserFetches& _fetches;
};

} // namespace hosts
