/*
 * Turns the raw bytes or text of the game data into a value and refuses any that could not carry a
 * start. Both decoders end in `checked`, which hands on a decoding failure as it is and then
 * applies `isComplete`.
 */
#include "fendle/controller/GameDataFile.h"

#include "engine/data/Amf3.h"
#include "engine/data/Json.h"
#include "engine/data/Zlib.h"

namespace fendle {

engine::Result<engine::Value> GameDataFile::decodeBinary(std::span<const std::uint8_t> bytes) {
    engine::Result<engine::Bytes> inflated = engine::Zlib::inflate(bytes);
    if (!inflated) {
        return inflated.failure();
    }
    return checked(engine::Amf3::read(*inflated));
}

engine::Result<engine::Value> GameDataFile::decodeText(std::string_view text) {
    return checked(engine::Json::read(text));
}

engine::Result<engine::Value> GameDataFile::checked(engine::Result<engine::Value> decoded) {
    if (!decoded) {
        return decoded;
    }
    if (!isComplete(*decoded)) {
        return engine::Failure::damaged("The game data lacks a section that every start needs.");
    }
    return decoded;
}

// A section counts when it is an object or a list, even an empty one; a number, text or null in
// its place fails the whole data.
bool GameDataFile::isComplete(const engine::Value& gameData) {
    if (!gameData.isObject()) {
        return false;
    }
    for (std::string_view section : REQUIRED_SECTIONS) {
        const engine::Value& content = gameData[section];
        if (!content.isObject() && !content.isList()) {
            return false;
        }
    }
    return true;
}

} // namespace fendle
