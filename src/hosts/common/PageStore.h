#pragma once

#include "engine/base/Actor.h"
#include "engine/host/Http.h"
#include "engine/host/Page.h"
#include "engine/host/Store.h"

namespace hosts {

/// The store of the web game, which stands in for the hosting page's payments: it takes no
/// money, and a purchase is the booking of the product's award by the game server that serves
/// the page, under the page's API path. Without a page there is no store.
class PageStore : public engine::Store, protected engine::Actor {
public:
    static constexpr double TIMEOUT = 10;

    PageStore(engine::Http& http, const engine::Page& page) : _http(http), _page(page) {}

    bool isSupported() const override;
    void purchase(const engine::Purchase& purchase,
                  engine::Callback<const engine::Status&> done) override;

private:
    engine::Http& _http;
    const engine::Page& _page;
};

} // namespace hosts
