#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/service/AsyncToken.h"
#include "engine/base/Actor.h"
#include "engine/base/EventDispatcher.h"
#include "engine/data/Value.h"
#include "engine/host/Http.h"

namespace core {

/// Who a call goes out as, in its "userData" header.
struct RemoteIdentity {
    std::string userId;
    std::string password;
    bool isGuest = false;
};

/// The client of one named service of the game server's remoting gateway.
///
/// Each call is one HTTP POST of a remoting packet (content type application/x-amf, values in
/// AMF3) with the "userData" header, and settles its own token once: with the answer, or with a
/// fault when the gateway faults, the answer's `status` is "error", or the exchange fails. Every
/// fault is also raised as "serviceCallError" on `GLOBAL_ERROR_DISPATCHER`, when one is set,
/// before the token hears it. Answers come on the main loop, after `call` has returned. No
/// console line holds the header.
class RemoteService : public engine::Actor {
public:
    static inline std::string SERVICES_GATEWAY;
    static constexpr std::string_view HEADER_NAME = "userData";
    static constexpr std::string_view CONTENT_TYPE = "application/x-amf";
    /// The player's id and the account's server password; empty when not known.
    static inline std::string USERNAME;
    static inline std::string PASSWORD;
    static inline engine::EventDispatcher* GLOBAL_ERROR_DISPATCHER = nullptr;
    /// Whether the player is a registered guest; unset counts as not.
    static inline std::function<bool()> GUEST_GETTER;

    /// The gateway is fixed for the object's life.
    explicit RemoteService(std::string serviceName = "", std::string gateway = SERVICES_GATEWAY);

    /// Calls "service.method" as the current player; no arguments travel as one null.
    TokenRef call(const std::string& method, std::vector<engine::Value> arguments = {});
    /// As `call`, with the header of the given identity.
    TokenRef callAs(const RemoteIdentity& identity, const std::string& method,
                    std::vector<engine::Value> arguments);

    /// Ends the calls under way, whose tokens then never settle.
    void dispose() { end(); }

    const std::string& serviceName() const { return _serviceName; }
    const std::string& gateway() const { return _gateway; }

    /// `USERNAME`, `PASSWORD` and `GUEST_GETTER` as they stand.
    static RemoteIdentity currentIdentity();
    /// `userId` and `password` only when set; `isGuest` always.
    static engine::Value headerOf(const RemoteIdentity& identity);

private:
    void onAnswer(const TokenRef& token, const std::string& responseUri,
                  const engine::Result<engine::HttpResponse>& answer);
    void onReply(const TokenRef& token, const engine::Value& reply);
    void onFault(const TokenRef& token, const engine::Value& fault);
    void onConnectionError(const TokenRef& token, std::string_view kind,
                           const engine::Value& report);

    std::string _serviceName;
    std::string _gateway;
    int _callCount = 0;
};

} // namespace core
