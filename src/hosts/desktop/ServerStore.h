#pragma once

#include "engine/base/Actor.h"
#include "engine/host/Store.h"
#include "hosts/desktop/ServerLink.h"

namespace hosts {

/// The store of the desktop program, which stands in for a device's: it takes no money, and a
/// purchase is the game server's booking of the product's award for the account.
class ServerStore : public engine::Store, protected engine::Actor {
public:
    explicit ServerStore(ServerLink& link) : _link(link) {}

    bool isSupported() const override { return true; }
    void purchase(const engine::Purchase& purchase,
                  engine::Callback<const engine::Status&> done) override;

private:
    ServerLink& _link;
};

} // namespace hosts
