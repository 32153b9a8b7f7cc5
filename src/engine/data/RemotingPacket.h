#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Value.h"

namespace engine {

/// A named value that travels beside the messages of a remoting packet, such as the account.
struct RemotingHeader {
    std::string name;
    bool mustUnderstand = false;
    Value value;
};

/// One call, or one answer: a call's target is "Service.method" and its response address names
/// the answer ("/1"); an answer's target is that address with "/onResult" or "/onStatus".
struct RemotingMessage {
    std::string targetUri;
    std::string responseUri;
    Value body;
};

/// What one HTTP exchange with the remoting gateway carries each way.
struct RemotingPacket {
    /// 3 writes values in AMF3 after the switch marker; 0 keeps to AMF0.
    std::uint16_t version = 3;
    std::vector<RemotingHeader> headers;
    std::vector<RemotingMessage> messages;
};

} // namespace engine
