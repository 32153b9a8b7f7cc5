/*
 * Turns a text such as "30-5" into a percentage and a whole maximum; a value that is not a text
 * gives no split at all, not a zero one.
 */
#include "fendle/controller/MovesSplit.h"

#include <cmath>

#include "engine/base/Numbers.h"

namespace fendle {
namespace {

constexpr char SEPARATOR = '-';

double partAsNumber(std::string_view part) {
    const double number = engine::textToNumber(part);
    return std::isnan(number) ? 0 : number;
}

} // namespace

MovesSplit MovesSplit::parse(std::string_view text) {
    // The first "-" divides the text; with none, npos makes the percentage take all of it.
    const std::size_t separator = text.find(SEPARATOR);
    const std::string_view percent = text.substr(0, separator);
    const std::string_view max =
        separator == std::string_view::npos ? std::string_view{} : text.substr(separator + 1);
    return {.percent = partAsNumber(percent), .max = engine::toInt(partAsNumber(max))};
}

std::optional<MovesSplit> MovesSplit::from(const engine::Value& value) {
    if (!value.isText()) {
        return std::nullopt;
    }
    return parse(value.asText());
}

} // namespace fendle
