/*
 * Reads arbitrary bytes twice, as a single AMF0 value and as a whole packet, and checks that a
 * packet survives writing and reading again. A broken property aborts through require, while input
 * that cannot be read as a packet simply ends the run.
 */
#include <cstddef>
#include <cstdint>

#include "Require.h"
#include "engine/data/Amf0.h"

using namespace engine;

void dismantleAll(const RemotingPacket& packet) {
    for (const auto& header : packet.headers) {
        dismantle(header.value);
    }
    for (const auto& message : packet.messages) {
        dismantle(message.body);
    }
}

// Whatever packet reads must write with the switch to AMF3, and read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto value = Amf0::read({data, size}); value.ok()) {
        dismantle(*value);
    }
    const auto read = Amf0::readPacket({data, size});
    if (!read.ok()) {
        return 0;
    }
    RemotingPacket packet = *read;
    packet.version = 3;
    const auto written = Amf0::writePacket(packet);
    require(written.ok(), "a packet that was read can be written");
    const auto again = Amf0::readPacket(*written);
    if (again.ok()) {
        // Equal counts must be established first, as the loops below index both packets by the
        // first one's size.
        require(again->headers.size() == packet.headers.size(), "headers read back");
        require(again->messages.size() == packet.messages.size(), "messages read back");
        for (std::size_t index = 0; index < packet.headers.size(); ++index) {
            require(again->headers[index].value == packet.headers[index].value,
                    "a header reads back the same");
        }
        for (std::size_t index = 0; index < packet.messages.size(); ++index) {
            require(again->messages[index].body == packet.messages[index].body,
                    "a message reads back the same");
        }
        dismantleAll(*again);
    } else {
        // One refusal is accepted, the limit on copied texts; another error aborts.
        require(again.error().find("texts too often") != std::string::npos,
                "a written packet reads back");
    }
    // Comes after the comparisons, which still need these values whole.
    dismantleAll(*read);
    return 0;
}
