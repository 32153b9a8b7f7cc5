/*
 * Sends HTTP requests through the shared fetches and hands each outcome back as a response or a
 * failure.
 */
#include "hosts/browser/BrowserHttp.h"

namespace hosts {

void BrowserHttp::send(engine::HttpRequest request,
                       engine::Callback<const engine::Result<engine::HttpResponse>&> done) {
    _fetches.start(request, done.lifetime(),
                   [done](FetchOutcome outcome) { done(std::move(outcome).response()); });
}

} // namespace hosts
