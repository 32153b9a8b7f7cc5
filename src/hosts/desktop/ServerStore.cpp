/*
 * Books a purchase by posting the user id, services hash and product id to the server link, then
 * turns the link's answer into the plain status that the caller's callback receives.
 */
#include "hosts/desktop/ServerStore.h"

namespace hosts {

using engine::Failure;

void ServerStore::purchase(const engine::Purchase& purchase,
                           engine::Callback<const engine::Status&> done) {
    _link.post("/bookProduct",
               engine::Value::object({{"userId", purchase.userId},
                                      {"servicesHash", purchase.password},
                                      {"productId", purchase.productId}}),
               {this, [done = std::move(done)](const engine::Result<engine::Value>& answer) {
                    // The answer's content is ignored, since arriving without a failure is what
                    // counts as booked.
                    if (answer) {
                        done(engine::Status());
                    } else if (answer.failure().kind == Failure::Kind::Status) {
                        // An HTTP status failure means the server answered and declined, so it
                        // becomes Refused with the status kept; other failures pass through
                        // unchanged.
                        done(engine::Status(Failure{.kind = Failure::Kind::Refused,
                                                    .message = "the server did not book it",
                                                    .status = answer.failure().status}));
                    } else {
                        done(engine::Status(answer.failure()));
                    }
                }});
}

} // namespace hosts
