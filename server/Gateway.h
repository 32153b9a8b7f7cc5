#pragma once

#include <string>

#include "engine/data/Value.h"
#include "server/GameService.h"

namespace server {

/// The remoting gateway: reads an AMF remoting packet, checks the account in its "userData"
/// header, runs each "Service.method" message and answers each at its response address, with
/// "/onResult" for a result and "/onStatus" for a fault.
///
/// A message is run only for the account whose password the header carries; without one, every
/// message is answered with a fault and nothing changes.
class Gateway {
public:
    static constexpr const char* CONTENT_TYPE = "application/x-amf";
    static constexpr const char* HEADER_NAME = "userData";

    explicit Gateway(GameService& service) : _service(service) {}

    /// The answer packet, or an empty text when the request is no remoting packet at all.
    std::string answer(const std::string& requestBody);

private:
    engine::Value run(const std::string& playerId, const std::string& target,
                      const engine::Value& arguments, bool& isFault);

    GameService& _service;
};

} // namespace server
