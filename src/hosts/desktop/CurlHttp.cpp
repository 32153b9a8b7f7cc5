/*
 * Sends HTTP requests through one curl multi handle and answers them from the caller's own loop.
 * send prepares a transfer and queues it; each poll drops the abandoned ones, lets curl move data,
 * then answers those that finished. While curl works, the two append callbacks fill the transfer's
 * response, and outcome turns the end result into a response or a failure.
 */
#include "hosts/desktop/CurlHttp.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <curl/curl.h>

namespace hosts {

using engine::Failure;
using engine::HttpResponse;

namespace {

constexpr long FIRST_SUCCESS = 200;
constexpr long LAST_SUCCESS = 299;
constexpr double MILLISECONDS = 1000;
/// More than any picture, sound or game data of ours: an answer that grows past it is refused.
constexpr std::size_t LARGEST_BODY = 64 << 20;

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* response) {
    auto& body = static_cast<HttpResponse*>(response)->body;
    if (body.size() + size * count > LARGEST_BODY) {
        // Taking less than was given makes the transfer fail.
        return 0;
    }
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

// Called for each header line. "Content-Type: text/html\r\n" becomes the pair "Content-Type" and
// "text/html"; lines with no colon, such as the status line and the closing blank one, are passed
// over. A name that comes twice gives two entries. The full size must be returned even then, or
// curl fails the transfer.
std::size_t appendHeader(char* data, std::size_t size, std::size_t count, void* response) {
    const std::string_view line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        auto value = line.substr(colon + 1);
        while (!value.empty() &&
               (value.front() == ' ' || value.back() == '\r' || value.back() == '\n')) {
            value = value.front() == ' ' ? value.substr(1) : value.substr(0, value.size() - 1);
        }
        static_cast<HttpResponse*>(response)->headers.emplace_back(line.substr(0, colon), value);
    }
    return size * count;
}

} // namespace

// One request with all that curl points into while it runs: the body, the error buffer, the header
// list and the response. It lives behind a unique_ptr so that these addresses hold when the list
// of transfers grows.
struct CurlHttp::Transfer {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    engine::HttpRequest request;
    HttpResponse response;
    engine::Callback<const engine::Result<HttpResponse>&> done;
    // Curl writes its message into these bytes, so the string must not be resized during the
    // transfer.
    std::string error = std::string(CURL_ERROR_SIZE, '\0');

    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }

    void prepare() {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // Keeps curl from using signals for its timeouts, which could disturb the rest of the
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error.data());
        // Curl takes 0 as no time limit, so the least is 1 ms: a timeout of 2.5 gives 2500, and 0
        // gives 1.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         std::lround(std::max(request.timeout, 0.001) * MILLISECONDS));
        if (request.method != "GET" && request.method != "HEAD") {
            // By its documentation curl reads a null body from a read callback, so an empty one is
            // "".
            static const char nothing = 0;
            // Curl keeps this pointer and does not copy the body, which is why the request is
            // stored in the transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                             request.body.empty()
                                 ? &nothing
                                 : reinterpret_cast<const char*>(request.body.data()));
            // The stated length lets a body contain zero bytes; without it curl would measure the
            // body with strlen.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
        }
        if (request.method == "HEAD") {
            // CUSTOMREQUEST changes only the word that is sent. Without NOBODY curl would wait for
            // a body that a HEAD answer does not have.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        }
        for (const auto& [name, value] : request.headers) {
            std::string line = name;
            line.append(": ").append(value);
            headers = curl_slist_append(headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &response);
    }

    // Call it once: on success the response is moved out. Redirects are not followed, as curl's
    // default is left alone, so a 302 ends as a Status failure like a 404.
    engine::Result<HttpResponse> outcome(CURLcode code) {
        if (code == CURLE_OPERATION_TIMEDOUT) {
            return Failure{.kind = Failure::Kind::Timeout, .message = request.url};
        }
        if (code != CURLE_OK) {
            // The buffer stays empty when curl had nothing to add, and the general text for the
            // code is used instead.
            return Failure{.kind = Failure::Kind::Network,
                           .message = request.url + ": " +
                                      (error[0] ? error.c_str() : curl_easy_strerror(code))};
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (status < FIRST_SUCCESS || status > LAST_SUCCESS) {
            return Failure{
                .kind = Failure::Kind::Status, .message = request.url, .status = response.status};
        }
        return std::move(response);
    }
};

CurlHttp::CurlHttp() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

// The order matters: easy handles leave the multi handle before they are freed, and the multi
// handle goes before curl's global state. Requests still pending get no answer.
CurlHttp::~CurlHttp() {
    for (const auto& transfer : _transfers) {
        curl_multi_remove_handle(multiOf(_multi), transfer->easy);
    }
    _transfers.clear();
    curl_multi_cleanup(multiOf(_multi));
    curl_global_cleanup();
}

void CurlHttp::send(engine::HttpRequest request,
                    engine::Callback<const engine::Result<HttpResponse>&> done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->prepare();
    curl_multi_add_handle(multiOf(_multi), transfer->easy);
    _transfers.push_back(std::move(transfer));
    // Nothing moves until the next poll, so the answer never comes inside this call.
}

// Abandoned transfers go first, so no more work is spent on them. The perform call does not block;
// it does what can be done now, so poll has to be called again and again.
void CurlHttp::poll() {
    cancelAbandoned();
    int running = 0;
    curl_multi_perform(multiOf(_multi), &running);
    answerFinished();
}

void CurlHttp::cancelAbandoned() {
    std::erase_if(_transfers, [this](const std::unique_ptr<Transfer>& transfer) {
        // A callback that tests false has nobody left to answer.
        if (transfer->done) {
            return false;
        }
        curl_multi_remove_handle(multiOf(_multi), transfer->easy);
        return true;
    });
}

void CurlHttp::answerFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(_multi), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto found = std::find_if(
            _transfers.begin(), _transfers.end(),
            [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
        if (found == _transfers.end()) {
            continue;
        }
        // Taken out of the list but kept alive here, since the outcome and the callback still use
        // it.
        std::unique_ptr<Transfer> transfer = std::move(*found);
        _transfers.erase(found);
        // Read before the handle is removed, because removal invalidates the message.
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(multiOf(_multi), transfer->easy);
        // The callback may send more requests, so it runs after the list is in order.
        transfer->done(transfer->outcome(code));
    }
}

} // namespace hosts
