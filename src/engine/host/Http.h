#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/host/Bytes.h"
#include "engine/host/Result.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    static constexpr double DEFAULT_TIMEOUT = 30;

    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    Bytes body;
    /// Seconds from sending to the end of the answer.
    double timeout = DEFAULT_TIMEOUT;
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    Bytes body;
};

/// Plain HTTP requests.
///
/// The answer arrives on the main thread after `send` has returned. Only a 2xx answer is a
/// value: any other status is a `Status` failure that still carries the code, a request that
/// takes longer than its time-out is a `Timeout`, and a failed connection a `Network` failure.
/// A request whose callback's owner is gone is cancelled, and its callback never runs.
class Http {
public:
    virtual ~Http() = default;

    virtual void send(HttpRequest request, Callback<const Result<HttpResponse>&> done) = 0;
};

} // namespace engine
