#include "hosts/browser/BrowserHttp.h"

namespace engine {

void BrowserHttp::send(HttpRequest request, Callback<const Result<HttpResponse>&> done) {
    _fetches.start(request, done.lifetime(),
                   [done](FetchOutcome outcome) { done(std::move(outcome).response()); });
}

} // namespace engine
