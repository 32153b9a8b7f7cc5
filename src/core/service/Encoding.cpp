/*
 * Fronts the engine's AMF and JSON codecs for the services. The four AMF methods pass the codec's
 * result through one helper, which splits it into an optional value and an error text, while the
 * JSON method drops the reason for a failure.
 */
#include "core/service/Encoding.h"

#include "engine/data/Amf0.h"
#include "engine/data/Amf3.h"
#include "engine/data/Json.h"

namespace core {
namespace {

// Writes `error` only on failure and leaves earlier text in place on success, so callers must test
// the returned optional, not the text. An empty but valid value still counts as success.
template <class T>
std::optional<T> valueOf(engine::Result<T> result, std::string& error) {
    if (!result) {
        error = result.error();
        return std::nullopt;
    }
    return std::move(result).value();
}

} // namespace

std::optional<engine::Value> Encoding::readAmf3(const engine::Bytes& bytes, std::string& error) {
    return valueOf(engine::Amf3::read(bytes), error);
}

std::optional<engine::Bytes> Encoding::writeAmf3(const engine::Value& value, std::string& error) {
    return valueOf(engine::Amf3::write(value), error);
}

std::optional<engine::RemotingPacket> Encoding::readPacket(const engine::Bytes& bytes,
                                                           std::string& error) {
    return valueOf(engine::Amf0::readPacket(bytes), error);
}

std::optional<engine::Bytes> Encoding::writePacket(const engine::RemotingPacket& packet,
                                                   std::string& error) {
    return valueOf(engine::Amf0::writePacket(packet), error);
}

std::string Encoding::json(const engine::Value& value) {
    auto text = engine::Json::write(value);
    return text ? std::move(text).value() : std::string();
}

} // namespace core
