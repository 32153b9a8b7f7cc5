/*
 * Carries out a purchase as a form post to the game server, at an address built from the page's
 * launch parameters. `isSupported` guards `purchase`, and the server's answer is turned into the
 * status that the caller's callback gets.
 */
#include "hosts/common/PageStore.h"

#include "engine/data/FormEncoding.h"

namespace hosts {
namespace {

using engine::Failure;

constexpr const char* API_PATH = "apiPath";

} // namespace

bool PageStore::isSupported() const {
    if (!_page.isPresent()) {
        return false;
    }
    const auto parameters = _page.launchParameters();
    const auto api = parameters.find(API_PATH);
    // An empty path counts as no store, like a missing one.
    return api != parameters.end() && !api->second.empty();
}

void PageStore::purchase(const engine::Purchase& purchase,
                         engine::Callback<const engine::Status&> done) {
    if (!isSupported()) {
        // Waits for the clock even though the answer is known, so the callback doesn't run inside
        // `purchase`.
        after(0, [done = std::move(done)] {
            done(engine::Status(Failure{.kind = Failure::Kind::Unsupported, .message = "no page"}));
        });
        return;
    }
    const engine::Value fields = engine::Value::object({{"userId", purchase.userId},
                                                        {"servicesHash", purchase.password},
                                                        {"productId", purchase.productId}});
    // An API path of "/api" gives "/api/bookProduct". `at` relies on the check above having found
    // the parameter.
    engine::HttpRequest request{.method = "POST",
                                .url = _page.launchParameters().at(API_PATH) + "/bookProduct",
                                .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                .body = engine::bytesOf(engine::FormEncoding::encode(fields)),
                                .timeout = TIMEOUT};
    // The callback is owned by this store, and carries the caller's own callback along until the
    // answer comes.
    _http.send(std::move(request),
               {this, [done = std::move(done)](const engine::Result<engine::HttpResponse>& answer) {
                    if (answer) {
                        // A successful answer is the booking; its body isn't read.
                        done(engine::Status());
                    } else if (answer.failure().kind == Failure::Kind::Status) {
                        // The server would not book it: the game tells the player so.
                        done(engine::Status(Failure{.kind = Failure::Kind::Refused,
                                                    .message = "the server did not book it",
                                                    .status = answer.failure().status}));
                    } else {
                        // Other kinds of failure go on unchanged, so the caller can tell them from
                        // a refusal by the server.
                        done(engine::Status(answer.failure()));
                    }
                }});
}

} // namespace hosts
