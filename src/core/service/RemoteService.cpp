/*
 * Sends remoting calls over HTTP and turns each answer into a result or a fault on the call's
 * token. callAs writes the packet and posts it; onAnswer then unpacks the reply and picks the
 * outcome. Everything that goes wrong, from an unwritable packet to an error status, ends in
 * onFault, the one place that tells both the global dispatcher and the token.
 */
#include "core/service/RemoteService.h"

#include "core/events/ServiceErrorEvent.h"
#include "core/utils/LogUtil.h"
#include "engine/base/Console.h"
#include "engine/data/Amf0.h"
#include "engine/host/Host.h"

namespace core {
namespace {

constexpr std::string_view RESULT_SUFFIX = "/onResult";
constexpr std::string_view STATUS_SUFFIX = "/onStatus";

// Only an object whose `status` is the text "error" counts; replies of other types, or without a
// status, are ordinary results.
bool isErrorAnswer(const engine::Value& reply) {
    const engine::Value* status = reply.isObject() ? reply.find("status") : nullptr;
    return status && status->isText() && status->asText() == "error";
}

engine::Value argumentsOf(std::vector<engine::Value> arguments) {
    engine::Value list = engine::Value::list();
    if (arguments.empty()) {
        list.push(nullptr);
    }
    for (auto& argument : arguments) {
        list.push(std::move(argument));
    }
    return list;
}

// Finds the message addressed to this call: for "/3" that is "/3/onResult" or "/3/onStatus",
// whichever comes first. The pointer leads into the packet and is valid only as long as the packet
// is.
const engine::RemotingMessage* replyTo(const engine::RemotingPacket& packet,
                                       const std::string& responseUri) {
    for (const auto& message : packet.messages) {
        if (message.targetUri == responseUri + std::string(RESULT_SUFFIX) ||
            message.targetUri == responseUri + std::string(STATUS_SUFFIX)) {
            return &message;
        }
    }
    return nullptr;
}

std::string_view kindOf(const engine::Failure& failure) {
    return failure.kind == engine::Failure::Kind::Status ? "NetStatus" : "IO";
}

// A status failure is reported by its number, such as "HTTP 404", and other failures by their
// message.
engine::Value reportOf(const engine::Failure& failure) {
    if (failure.kind == engine::Failure::Kind::Status) {
        return "HTTP " + std::to_string(failure.status);
    }
    return failure.message;
}

} // namespace

RemoteService::RemoteService(std::string serviceName, std::string gateway)
    : _serviceName(std::move(serviceName)), _gateway(std::move(gateway)) {}

// The getter is tested before it is called, because calling an empty std::function throws.
RemoteIdentity RemoteService::currentIdentity() {
    return {.userId = USERNAME, .password = PASSWORD, .isGuest = GUEST_GETTER && GUEST_GETTER()};
}

// An unknown id or password is left out altogether, not sent as an empty text.
engine::Value RemoteService::headerOf(const RemoteIdentity& identity) {
    engine::Value header = engine::Value::object();
    if (!identity.userId.empty()) {
        header.set("userId", identity.userId);
    }
    if (!identity.password.empty()) {
        header.set("password", identity.password);
    }
    header.set("isGuest", identity.isGuest);
    return header;
}

TokenRef RemoteService::call(const std::string& method, std::vector<engine::Value> arguments) {
    return callAs(currentIdentity(), method, std::move(arguments));
}

TokenRef RemoteService::callAs(const RemoteIdentity& identity, const std::string& method,
                               std::vector<engine::Value> arguments) {
    const engine::Value list = argumentsOf(std::move(arguments));
    // Logs the method and its arguments only; the identity goes into the packet's header below and
    // must stay out of this line.
    engine::Console::log("call: " + method + " | " + LogUtil::dump(list));
    // The first call of the object gets "/1". Each answer is searched only for its own call's URI,
    // so two services may use the same number.
    const std::string responseUri = "/" + std::to_string(++_callCount);
    engine::RemotingPacket packet;
    packet.headers.push_back({std::string(HEADER_NAME), false, headerOf(identity)});
    packet.messages.push_back({_serviceName + "." + method, responseUri, list});

    TokenRef token = AsyncToken::make();
    auto body = engine::Amf0::writePacket(packet);
    if (!body) {
        // Nothing went out: the fault still comes later, as every outcome does.
        after(0, [this, token, error = body.failure().message] {
            // The error text is captured by value, since `body` is gone by the time this runs.
            onConnectionError(token, "Async", error);
        });
        return token;
    }
    engine::HttpRequest request{.method = "POST", .url = _gateway};
    request.headers.emplace_back("Content-Type", CONTENT_TYPE);
    request.body = std::move(*body);
    // The first `this` is the callback's owner. The lambda holds its own reference to the token,
    // so the token lives until the answer even if the caller drops it.
    engine::Host::current().http().send(
        std::move(request),
        {this, [this, token, responseUri](const engine::Result<engine::HttpResponse>& answer) {
             onAnswer(token, responseUri, answer);
         }});
    return token;
}

// Checks in order the exchange, the packet, the presence of a reply and its kind. Each failed step
// settles the token with a fault and returns, so no later step runs on missing data.
void RemoteService::onAnswer(const TokenRef& token, const std::string& responseUri,
                             const engine::Result<engine::HttpResponse>& answer) {
    if (!answer) {
        return onConnectionError(token, kindOf(answer.failure()), reportOf(answer.failure()));
    }
    const auto packet = engine::Amf0::readPacket(answer.value().body);
    if (!packet) {
        return onConnectionError(token, "IO", "unreadable answer: " + packet.failure().message);
    }
    const engine::RemotingMessage* reply = replyTo(*packet, responseUri);
    if (!reply) {
        return onConnectionError(token, "IO", "the answer holds no reply to " + responseUri);
    }
    // The address tells a gateway fault from a result, so the body is not examined for one.
    if (reply->targetUri.ends_with(STATUS_SUFFIX)) {
        return onFault(token, reply->body);
    }
    onReply(token, reply->body);
}

// The gateway may deliver an answer as a result that still reports an error inside; such an answer
// becomes a fault with the whole reply as its value.
void RemoteService::onReply(const TokenRef& token, const engine::Value& reply) {
    if (isErrorAnswer(reply)) {
        return onFault(token, reply);
    }
    token->applyResult(reply);
}

// The dispatcher is a plain pointer that this class does not own, so whoever sets it must reset it
// before the dispatcher is destroyed.
void RemoteService::onFault(const TokenRef& token, const engine::Value& fault) {
    if (GLOBAL_ERROR_DISPATCHER) {
        GLOBAL_ERROR_DISPATCHER->dispatch(ServiceErrorEvent::SERVICE_CALL_ERROR, {.error = fault});
    }
    token->applyFault(fault);
}

// Fault handlers get the bare report as their value, here a text and not an object with a
// `status`; `kind` goes only to the console.
void RemoteService::onConnectionError(const TokenRef& token, std::string_view kind,
                                      const engine::Value& report) {
    engine::Console::log("Service " + std::string(kind) + " Error: " + LogUtil::dump(report));
    onFault(token, report);
}

} // namespace core
