/*
 * Turns a value into JSON text by walking it recursively and appending to one string. A fresh
 * writer serves each call: its dispatcher picks a form by type and passes lists and objects to a
 * guard against cycles and excessive depth, which leads back to the dispatcher for the contents. A
 * failure returns false through the levels above, and the stored message becomes the result in
 * place of the unfinished text. Dates come out as quoted UTC text and byte arrays as lists of
 * numbers.
 */
#include <cmath>

#include "engine/base/Numbers.h"
#include "engine/data/Json.h"
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace engine {
namespace {

constexpr double MILLISECONDS_PER_DAY = 86400000;
/// Dates reach a hundred million days either side of 1970; beyond that they are invalid.
constexpr double LATEST_DATE = 8.64e15;

/// The calendar date of a day counted from 1970-01-01, in the proleptic Gregorian calendar.
struct CivilDate {
    long long year;
    unsigned month;
    unsigned day;
};

// Years are counted from March here, so that a leap day falls at the end of its year. Day 0
// becomes 719468, which is day 135080 of era 4, year 369 of that era and day 306 of that year;
// this comes out as 1970-01-01.
CivilDate civilDate(long long days) {
    // Counts in eras of 400 years, which repeat exactly, from 0000-03-01.
    constexpr long long DAYS_PER_ERA = 146097;
    days += 719468;
    // Division cuts toward zero, so negative days are first shifted to round down: day -1 belongs
    // to era -1, as its day 146096.
    const long long era = (days >= 0 ? days : days - DAYS_PER_ERA + 1) / DAYS_PER_ERA;
    const long long dayOfEra = days - era * DAYS_PER_ERA;
    // Takes out the leap days so that dividing by 365 is exact. The last term matters only on day
    // 146096, which would otherwise land in year 400 instead of 399.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March on repeat a pattern of 153 days in five months; 0 is March and 11 is
    // February.
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const auto month =
        static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

class Writer {
public:
    std::string take() { return std::move(_out); }

    bool value(const Value& value) {
        switch (value.type()) {
        case Value::Type::Undefined:
        case Value::Type::Null:
            _out += "null";
            return true;
        case Value::Type::Boolean:
        case Value::Type::Number:
            // A Boolean counts as 0 or 1, so it passes the test and is written as true or false.
            // Infinities and not-a-number have no JSON form.
            _out += std::isfinite(value.asNumber()) ? value.asText() : "null";
            return true;
        case Value::Type::Text:
            text(value.asText());
            return true;
        case Value::Type::Date:
            date(value.asNumber());
            return true;
        case Value::Type::Bytes:
            bytes(value.asBytes());
            return true;
        default:
            return container(value);
        }
    }

    const std::string& error() const { return _error; }

private:
    void text(std::string_view text) {
        _out += '"';
        for (const char letter : text) {
            switch (letter) {
            case '"':
                _out += "\\\"";
                break;
            case '\\':
                _out += "\\\\";
                break;
            case '\b':
                _out += "\\b";
                break;
            case '\f':
                _out += "\\f";
                break;
            case '\n':
                _out += "\\n";
                break;
            case '\r':
                _out += "\\r";
                break;
            case '\t':
                _out += "\\t";
                break;
            default:
                // Without the cast, the bytes of non-ASCII UTF-8 would be negative where char is
                // signed and would be escaped one by one.
                if (static_cast<unsigned char>(letter) < 0x20) {
                    _out += fmt::format("\\u{:04x}", letter);
                } else {
                    _out += letter;
                }
            }
        }
        _out += '"';
    }

    void date(double milliseconds) {
        // Written as a negation because not-a-number fails every comparison and must end up here
        // too.
        if (!(std::abs(milliseconds) <= LATEST_DATE)) {
            _out += "null";
            return;
        }
        // Rounding down keeps the time of day positive before 1970: -1 gives day -1 and 86399999
        // milliseconds, thus 1969-12-31T23:59:59.999Z.
        const double days = std::floor(milliseconds / MILLISECONDS_PER_DAY);
        const auto [year, month, day] = civilDate(static_cast<long long>(days));
        const auto inDay = static_cast<long long>(milliseconds - days * MILLISECONDS_PER_DAY);
        _out += fmt::format("\"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z\"", year, month, day,
                            inDay / 3600000, inDay / 60000 % 60, inDay / 1000 % 60, inDay % 1000);
    }

    void bytes(const Bytes& bytes) {
        _out += '[';
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            if (index) {
                _out += ',';
            }
            _out += std::to_string(bytes[index]);
        }
        _out += ']';
    }

    bool container(const Value& value) {
        // Only the containers now being written count, so a list that occurs twice side by side is
        // written twice and is no cycle.
        if (std::find(_open.begin(), _open.end(), value.identity()) != _open.end()) {
            _error = "the data holds a cycle";
            return false;
        }
        if (_open.size() >= Json::MAX_DEPTH) {
            _error = "the data is nested too deeply";
            return false;
        }
        _open.push_back(value.identity());
        // A list's named members are not written, only its items.
        const bool written = value.isList() ? items(value) : members(value);
        _open.pop_back();
        return written;
    }

    bool items(const Value& list) {
        _out += '[';
        for (std::size_t index = 0; index < list.size(); ++index) {
            if (index) {
                _out += ',';
            }
            if (!value(list[index])) {
                return false;
            }
        }
        _out += ']';
        return true;
    }

    bool members(const Value& object) {
        _out += '{';
        bool first = true;
        for (const auto& [name, member] : object.members()) {
            // An undefined member is left out, whereas an undefined item of a list becomes null to
            // keep the positions of the others.
            if (member.isUndefined()) {
                continue;
            }
            if (!first) {
                _out += ',';
            }
            first = false;
            text(name);
            _out += ':';
            if (!value(member)) {
                return false;
            }
        }
        _out += '}';
        return true;
    }

    std::string _out;
    // The identities of the containers around the current position, outermost first; its length is
    // the nesting depth.
    std::vector<const void*> _open;
    std::string _error;
};

} // namespace

Result<std::string> Json::write(const Value& value) {
    Writer writer;
    if (!writer.value(value)) {
        return Failure{writer.error()};
    }
    return writer.take();
}

} // namespace engine
