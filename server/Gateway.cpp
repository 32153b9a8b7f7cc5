/*
 * Turns one AMF request into one AMF reply. The body is parsed, the account is looked up a single
 * time from the packet's header, and the messages are then run in order, so that one verdict holds
 * for the whole packet. Each message gets its own entry in the reply, and one that ends in a fault
 * does not stop those after it. The game's rules stay in the service; this code picks the call and
 * the response address.
 */
#include "server/Gateway.h"

#include <span>

#include "engine/data/Amf0.h"

namespace server {
namespace {

using engine::Value;

constexpr const char* RESULT_SUFFIX = "/onResult";
constexpr const char* STATUS_SUFFIX = "/onStatus";

// The pointer leads into the packet, so it must not be used once the packet is gone. The first
// header of that name wins, and null means there is none.
const Value* headerNamed(const engine::RemotingPacket& packet, const std::string& name) {
    for (const engine::RemotingHeader& header : packet.headers) {
        if (header.name == name) {
            return &header.value;
        }
    }
    return nullptr;
}

Value fault(const std::string& code, const std::string& description) {
    return GameService::error(code, description);
}

/// Takes a request's values apart once it has been answered: a client may send values that refer
/// to themselves, and those would outlive the request otherwise.
class Release {
public:
    explicit Release(const engine::RemotingPacket& packet) : _packet(packet) {}
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;
    ~Release() {
        for (const engine::RemotingHeader& header : _packet.headers) {
            engine::dismantle(header.value);
        }
        for (const engine::RemotingMessage& message : _packet.messages) {
            engine::dismantle(message.body);
        }
    }

private:
    const engine::RemotingPacket& _packet;
};

} // namespace

std::string Gateway::answer(const std::string& requestBody) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(requestBody.data());
    auto packet = engine::Amf0::readPacket(std::span(bytes, requestBody.size()));
    if (!packet) {
        return {};
    }
    // Declared after the packet and so destroyed before it; by then the reply has already been
    // turned into bytes.
    const Release release(*packet);
    const Value* userData = headerNamed(*packet, HEADER_NAME);
    const auto account = userData != nullptr ? _service.signedInBy(*userData) : std::nullopt;

    engine::RemotingPacket reply;
    reply.version = packet->version;
    for (const engine::RemotingMessage& message : packet->messages) {
        // Stays true for a refused message, which never reaches run; otherwise run sets it.
        bool isFault = true;
        Value body = account ? run(account->id, message.targetUri, message.body, isFault)
                             : fault("unauthorized", "the account or its password is wrong");
        if (!account) {
            _service.log("refused " + message.targetUri + ": no account with that password");
        }
        // The outcome picks the suffix: "/1" becomes "/1/onResult" or "/1/onStatus". A reply
        // expects no answer itself, hence the text "null" as its own response address.
        reply.messages.push_back(
            {message.responseUri + (isFault ? STATUS_SUFFIX : RESULT_SUFFIX), "null", body});
    }
    auto written = engine::Amf0::writePacket(reply);
    if (!written) {
        return {};
    }
    return {written->begin(), written->end()};
}

// Names are compared whole and with case, and a name not listed here becomes a fault.
Value Gateway::run(const std::string& playerId, const std::string& target, const Value& arguments,
                   bool& isFault) {
    isFault = false;
    Value answer;
    if (target == "InitService.initGame") {
        answer = _service.initGame(playerId);
    } else if (target == "CallsService.processCalls") {
        answer = _service.processCalls(playerId, arguments[0]);
    } else if (target == "UserService.awardActiveTimeBonus") {
        answer = _service.awardActiveTimeBonus(playerId);
    } else if (target == "LivesService.getLives") {
        answer = _service.getLives(playerId);
    } else if (target == "DailyBonusService.spin") {
        answer = _service.spin(playerId, arguments[0].asBool());
    } else {
        answer = fault("unknownCall", "there is no call " + target);
    }
    // A fault goes back on the status road; an answer with status "error" counts as one too.
    isFault = answer["status"].asText() == "error";
    return answer;
}

} // namespace server
