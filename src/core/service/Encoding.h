#pragma once

#include <optional>
#include <string>

#include "engine/data/RemotingPacket.h"
#include "engine/data/Value.h"

namespace core {

/// The data formats that the services read and write: AMF3 for the store, remoting packets for
/// the gateway and JSON for the logs. Each gives its value, or nothing and the reason in `error`,
/// so that the services need not know how the readers report a failure.
class Encoding {
public:
    Encoding() = delete;

    /// One AMF3 value that fills the bytes exactly.
    static std::optional<engine::Value> readAmf3(const engine::Bytes& bytes, std::string& error);
    static std::optional<engine::Bytes> writeAmf3(const engine::Value& value, std::string& error);

    static std::optional<engine::RemotingPacket> readPacket(const engine::Bytes& bytes,
                                                            std::string& error);
    static std::optional<engine::Bytes> writePacket(const engine::RemotingPacket& packet,
                                                    std::string& error);

    /// The JSON text of the value; empty when it has none, such as for a cycle.
    static std::string json(const engine::Value& value);
};

} // namespace core
