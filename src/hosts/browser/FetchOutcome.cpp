/*
 * Judges a finished request, turning its raw outcome into a response or a typed failure. `asset`
 * builds on `response` and changes just the cases where a packaged file does not exist. Both are
 * called on an expiring outcome, because a success moves the body out instead of copying it.
 */
#include "hosts/browser/FetchOutcome.h"

#include <string>

#include "hosts/common/AssetPaths.h"

namespace hosts {
namespace {

constexpr int FIRST_SUCCESS = 200;
constexpr int FIRST_AFTER_SUCCESS = 300;
constexpr int NOT_FOUND = 404;
constexpr int GONE = 410;
constexpr std::string_view PACKAGE_FOLDER = "assets/";

engine::HttpHeaders parseHeaders(std::string_view text) {
    engine::HttpHeaders headers;
    while (!text.empty()) {
        // Without a further newline `end` is npos: the line is then the whole rest, and the step
        // below empties the text to end the loop.
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Splits at the first ": ", so a value may contain another: "a: b: c" gives "a" and "b:
        // c". Lines without one are skipped.
        if (const auto colon = line.find(": "); colon != std::string_view::npos) {
            headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return headers;
}

} // namespace

engine::Result<engine::HttpResponse> FetchOutcome::response() && {
    switch (kind) {
    case Kind::TimedOut:
        return engine::Failure{.kind = engine::Failure::Kind::Timeout,
                               .message = "No answer in time"};
    case Kind::NetworkFailed:
        return engine::Failure{.kind = engine::Failure::Kind::Network,
                               .message = "The request failed"};
    case Kind::Answered:
        break;
    }
    // The upper bound is exclusive: 204 passes, while 199, 300 and 304 are failures that carry
    // their status.
    if (status < FIRST_SUCCESS || status >= FIRST_AFTER_SUCCESS) {
        return engine::Failure{.kind = engine::Failure::Kind::Status,
                               .message = "HTTP status " + std::to_string(status),
                               .status = status};
    }
    return engine::HttpResponse{
        .status = status, .headers = parseHeaders(headers), .body = std::move(body)};
}

engine::Result<engine::Bytes> FetchOutcome::asset() && {
    // The kind is tested too, since a status means something only when an answer came.
    const bool isMissing = kind == Kind::Answered && (status == NOT_FOUND || status == GONE);
    engine::Result<engine::HttpResponse> answer = std::move(*this).response();
    // Both missing statuses lie outside the success range, so `answer` surely holds a failure
    // here, and its message can be reused.
    if (isMissing) {
        return engine::Failure{.kind = engine::Failure::Kind::Missing,
                               .message = answer.failure().message,
                               .status = status};
    }
    if (!answer) {
        return answer.failure();
    }
    return std::move(answer).value().body;
}

std::string assetAddress(std::string_view path) {
    const std::string inPackage = assetPathInPackage(path);
    // The empty string marks a refused path, so the folder must not be put before it; otherwise it
    // would become the plausible address "assets/".
    return inPackage.empty() ? std::string() : std::string(PACKAGE_FOLDER) + inPackage;
}

} // namespace hosts
