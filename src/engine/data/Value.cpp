/*
 * Implements a value as a small variant whose lists, objects and byte arrays sit behind shared
 * pointers, so that a change made through one copy shows in the others. Reading and building go
 * through accessors that give null for the wrong kind; readers then fall back on shared empty
 * constants, and builders do nothing. Cloning, comparing and freeing walk whole structures and use
 * the address of the shared data to recognise parts already met, which is how they cope with
 * cycles.
 */
#include "engine/data/Value.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Numbers.h"
#include "engine/data/MemberTable.h"

namespace engine {

// Items and named members are kept apart: setting a name on a list never changes its size.
struct Value::ListData {
    std::vector<Value> items;
    MemberTable named;
};

struct Value::ObjectData {
    MemberTable members;
    std::string className;
};

/// The inside of a value, for the operations that walk whole structures.
struct ValueAccess {
    // The pointer is writable even for a const value, because const covers the handle and not the
    // data it shares.
    static Value::ListData* list(const Value& value) {
        const auto* held = std::get_if<std::shared_ptr<Value::ListData>>(&value._content);
        return held ? held->get() : nullptr;
    }
    static Value::ObjectData* object(const Value& value) {
        const auto* held = std::get_if<std::shared_ptr<Value::ObjectData>>(&value._content);
        return held ? held->get() : nullptr;
    }
    // Objects and lists both have a member table, so the methods that take a name work on either
    // through this.
    static MemberTable* members(const Value& value) {
        if (auto* data = object(value)) {
            return &data->members;
        }
        auto* data = list(value);
        return data ? &data->named : nullptr;
    }
};

namespace {

// The readers return references, so these must outlive every call; a local empty value would leave
// the caller with a dangling one.
const Value UNDEFINED;
const std::vector<Value> NO_ITEMS;
const std::vector<Value::Member> NO_MEMBERS;
const Bytes NO_BYTES;
const std::string NO_TEXT;

} // namespace

Value Value::object(std::initializer_list<Member> members) {
    Value made;
    made._content = std::make_shared<ObjectData>();
    for (const auto& [name, value] : members) {
        // A name given twice keeps its first position and takes the last value.
        made.set(name, value);
    }
    return made;
}

Value Value::list(std::initializer_list<Value> items) {
    Value made;
    made._content = std::make_shared<ListData>(ListData{.items = items});
    return made;
}

Value Value::date(double millisecondsSince1970) {
    Value made;
    made._content = Date{millisecondsSince1970};
    return made;
}

Value Value::byteArray(Bytes content) {
    Value made;
    made._content = std::make_shared<Bytes>(std::move(content));
    return made;
}

bool Value::asBool() const {
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        return false;
    case Type::Boolean:
        return std::get<bool>(_content);
    case Type::Number: {
        const double number = std::get<double>(_content);
        return number != 0 && !std::isnan(number);
    }
    case Type::Text:
        return !std::get<std::string>(_content).empty();
    default:
        // Dates, lists, objects and byte arrays are true even when empty or zero.
        return true;
    }
}

double Value::asNumber() const {
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Boolean:
        return std::get<bool>(_content) ? 1 : 0;
    case Type::Number:
        return std::get<double>(_content);
    case Type::Text:
        return textToNumber(std::get<std::string>(_content));
    case Type::Date:
        return std::get<Date>(_content).milliseconds;
    default:
        return NOT_A_NUMBER;
    }
}

int Value::asInt() const {
    return toInt(asNumber());
}

std::string Value::asText() const {
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(_content) ? "true" : "false";
    case Type::Number:
        return numberToText(std::get<double>(_content));
    case Type::Text:
        return std::get<std::string>(_content);
    default:
        return {};
    }
}

const Bytes& Value::asBytes() const {
    const auto* held = std::get_if<std::shared_ptr<Bytes>>(&_content);
    return held ? **held : NO_BYTES;
}

const Value& Value::operator[](std::string_view name) const {
    const Value* member = find(name);
    return member ? *member : UNDEFINED;
}

// The reference points into the shared list, so it may dangle once the list grows or is cleared,
// even through another copy.
const Value& Value::operator[](std::size_t index) const {
    const auto* data = ValueAccess::list(*this);
    return data && index < data->items.size() ? data->items[index] : UNDEFINED;
}

const Value* Value::find(std::string_view name) const {
    const auto* members = ValueAccess::members(*this);
    return members ? members->find(name) : nullptr;
}

std::size_t Value::size() const {
    if (const auto* data = ValueAccess::list(*this)) {
        return data->items.size();
    }
    const auto* data = ValueAccess::object(*this);
    return data ? data->members.entries().size() : 0;
}

const std::vector<Value>& Value::items() const {
    const auto* data = ValueAccess::list(*this);
    return data ? data->items : NO_ITEMS;
}

const std::vector<Value::Member>& Value::members() const {
    const auto* members = ValueAccess::members(*this);
    return members ? members->entries() : NO_MEMBERS;
}

// Storing a value inside itself makes a cycle, which shared pointers alone do not free; see
// `dismantle`.
void Value::set(std::string_view name, Value value) {
    if (auto* members = ValueAccess::members(*this)) {
        members->set(name, std::move(value));
    }
}

void Value::set(std::size_t index, Value value) {
    if (auto* data = ValueAccess::list(*this)) {
        // Setting index 4 in a list of two makes its size 5, with items 2 and 3 undefined.
        if (index >= data->items.size()) {
            data->items.resize(index + 1);
        }
        data->items[index] = std::move(value);
    }
}

void Value::push(Value value) {
    if (auto* data = ValueAccess::list(*this)) {
        data->items.push_back(std::move(value));
    }
}

bool Value::erase(std::string_view name) {
    auto* members = ValueAccess::members(*this);
    return members && members->erase(name);
}

void Value::clear() {
    if (auto* data = ValueAccess::list(*this)) {
        data->items.clear();
    }
    // Reached for lists too, whose named members go along with the items. An object keeps its
    // class name.
    if (auto* members = ValueAccess::members(*this)) {
        members->clear();
    }
}

const std::string& Value::className() const {
    const auto* data = ValueAccess::object(*this);
    return data ? data->className : NO_TEXT;
}

void Value::setClassName(std::string name) {
    if (auto* data = ValueAccess::object(*this)) {
        data->className = std::move(name);
    }
}

const void* Value::identity() const {
    if (const void* data = ValueAccess::list(*this)) {
        return data;
    }
    if (const void* data = ValueAccess::object(*this)) {
        return data;
    }
    const auto* held = std::get_if<std::shared_ptr<Bytes>>(&_content);
    return held ? held->get() : nullptr;
}

namespace {

/// Copies a structure once per shared part, so that sharing and cycles carry over.
class Cloner {
public:
    Value copy(const Value& value) {
        const void* identity = value.identity();
        // A value without an identity shares nothing, so an ordinary copy is already independent.
        if (!identity) {
            return value;
        }
        if (const auto found = _copies.find(identity); found != _copies.end()) {
            return found->second;
        }
        if (value.isBytes()) {
            return remember(identity, Value::byteArray(value.asBytes()));
        }
        // The copy is remembered while still empty, before its contents are copied. A list that
        // holds itself then finds its own copy instead of recursing forever, and the remembered
        // value fills up too because it shares the same data.
        Value made = remember(identity, value.isList() ? Value::list() : Value::object());
        made.setClassName(value.className());
        for (const Value& item : value.items()) {
            made.push(copy(item));
        }
        // This covers a list's named members as well as an object's.
        for (const auto& [name, member] : value.members()) {
            made.set(name, copy(member));
        }
        return made;
    }

private:
    Value remember(const void* identity, Value made) {
        _copies.emplace(identity, made);
        return made;
    }

    std::unordered_map<const void*, Value> _copies;
};

using Pair = std::pair<const void*, const void*>;

bool deepEqual(const Value& a, const Value& b, std::vector<Pair>& comparing);

// The order of members does not matter. Names are unique within a table, so equal counts and
// finding each name of one side in the other are enough.
bool sameMembers(const Value& a, const Value& b, std::vector<Pair>& comparing) {
    if (a.members().size() != b.members().size() || a.className() != b.className()) {
        return false;
    }
    for (const auto& [name, member] : a.members()) {
        const Value* other = b.find(name);
        if (!other || !deepEqual(member, *other, comparing)) {
            return false;
        }
    }
    return true;
}

// Objects have no items, so two of them pass here and are decided by their members.
bool sameItems(const Value& a, const Value& b, std::vector<Pair>& comparing) {
    if (a.items().size() != b.items().size()) {
        return false;
    }
    for (std::size_t index = 0; index < a.items().size(); ++index) {
        if (!deepEqual(a.items()[index], b.items()[index], comparing)) {
            return false;
        }
    }
    return true;
}

bool deepEqual(const Value& a, const Value& b, std::vector<Pair>& comparing) {
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case Value::Type::Undefined:
    case Value::Type::Null:
        return true;
    case Value::Type::Boolean:
        return a.asBool() == b.asBool();
    case Value::Type::Number:
    case Value::Type::Date:
        return a.asNumber() == b.asNumber() ||
               (std::isnan(a.asNumber()) && std::isnan(b.asNumber()));
    case Value::Type::Text:
        return a.asText() == b.asText();
    case Value::Type::Bytes:
        return a.asBytes() == b.asBytes();
    default:
        break;
    }
    const Pair pair{a.identity(), b.identity()};
    // A pair already being compared further up is taken as equal, which ends the recursion on
    // cycles. Any difference between the two is still found by the comparison that is under way.
    if (pair.first == pair.second ||
        std::find(comparing.begin(), comparing.end(), pair) != comparing.end()) {
        return true;
    }
    comparing.push_back(pair);
    const bool equal = sameItems(a, b, comparing) && sameMembers(a, b, comparing);
    // Only pairs under way belong here, so the pair leaves whatever the outcome.
    comparing.pop_back();
    return equal;
}

} // namespace

Value Value::clone() const {
    return Cloner().copy(*this);
}

bool operator==(const Value& a, const Value& b) {
    std::vector<Pair> comparing;
    return deepEqual(a, b, comparing);
}

namespace {

/// Visits every list, object and byte array that can be reached from the value, once each.
template <class Visit>
void visitReachable(const Value& value, Visit visit) {
    // An explicit stack instead of recursion, so that deep nesting cannot exhaust the call stack.
    // It holds copies, which keep waiting parts alive while others are emptied.
    std::vector<Value> waiting{value};
    std::unordered_set<const void*> seen;
    while (!waiting.empty()) {
        Value next = std::move(waiting.back());
        waiting.pop_back();
        if (!next.identity() || !seen.insert(next.identity()).second) {
            continue;
        }
        // The contents must be queued before the visit, since the visitor may empty the part and
        // its children would then be lost.
        waiting.insert(waiting.end(), next.items().begin(), next.items().end());
        for (const auto& member : next.members()) {
            waiting.push_back(member.second);
        }
        visit(next);
    }
}

} // namespace

void dismantle(const Value& value) {
    visitReachable(value, [](Value& part) { part.clear(); });
}

void releaseUnreachable(const std::vector<Value>& parts, const Value& root) {
    std::unordered_set<const void*> reachable;
    visitReachable(root, [&](const Value& part) { reachable.insert(part.identity()); });
    // The loop takes a copy because clearing needs a value that is not const; the copy shares its
    // data, so the part itself is emptied. Reachable data held by an unreachable part stays
    // intact.
    for (Value part : parts) {
        // Plain values have no identity and nothing to free.
        if (part.identity() && !reachable.count(part.identity())) {
            part.clear();
        }
    }
}

} // namespace engine
