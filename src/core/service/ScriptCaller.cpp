/*
 * Sends form variables to an address over HTTP and hands the answer's text, or a bare failure, to
 * one of two callbacks. requestOf decides whether the variables travel in the address or in the
 * body, and call sends the request and routes the outcome.
 */
#include "core/service/ScriptCaller.h"

#include "engine/base/Console.h"
#include "engine/data/FormEncoding.h"
#include "engine/host/Host.h"

namespace core {
namespace {

constexpr std::string_view FORM_TYPE = "application/x-www-form-urlencoded";

// For "GET", "page?a=1" with the form "b=2" becomes "page?a=1&b=2", and no body or content type is
// set. The comparison is exact, so every other method text, even "get", puts the form in the body.
engine::HttpRequest requestOf(const std::string& address, const engine::Value& variables,
                              const std::string& method) {
    const std::string form = engine::FormEncoding::encode(variables);
    engine::HttpRequest request{.method = method, .url = address};
    if (method == "GET") {
        if (!form.empty()) {
            request.url += (address.find('?') == std::string::npos ? "?" : "&") + form;
        }
        return request;
    }
    request.headers.emplace_back("Content-Type", FORM_TYPE);
    request.body = engine::bytesOf(form);
    return request;
}

} // namespace

void ScriptCaller::call(const std::string& address, engine::Callback<const std::string&> done,
                        engine::Callback<> error, const engine::Value& variables,
                        const std::string& /*format*/, const std::string& method) {
    // Neither callback runs in this case, so a caller must not wait for one.
    if (address.empty()) {
        return;
    }
    // Shows the address as given, before any variables are added to it.
    engine::Console::log("Try to load URL:" + address);
    // The answer is handed on to callbacks that have owners of their own.
    engine::Host::current().http().send(
        requestOf(address, variables, method),
        {engine::Owner::forever(), [done = std::move(done), error = std::move(error)](
                                       const engine::Result<engine::HttpResponse>& answer) {
             if (answer) {
                 done(engine::textOf(answer.value().body));
                 return;
             }
             engine::Console::log("Unable to load URL");
             error();
         }});
}

} // namespace core
