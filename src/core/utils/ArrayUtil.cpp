/*
 * Implements the list operations on top of one equality test and one way of reading a number from
 * an element. Searching, removing duplicates and removing values all go through areEqual, so a
 * change there reaches each of them. Operations that return a list build a new one from the items
 * alone, without the named members. Removal instead edits a copy of the items and writes it back
 * into the same list, so that other holders of the handle see it.
 */
#include "core/utils/ArrayUtil.h"

#include <cmath>
#include <vector>

#include "engine/base/Numbers.h"
#include "engine/base/Random.h"

namespace core {
namespace {

using engine::Value;

// A draw of 0.74 over 4 items gives floor(2.96) = 2. The index stays in range as long as the draw
// is below 1. Length 0 would give index 0, so callers must rule out an empty list.
std::size_t randomIndex(std::size_t length) {
    return static_cast<std::size_t>(
        std::floor(engine::Random::next() * static_cast<double>(length)));
}

Value listOf(const std::vector<Value>& items) {
    Value made = Value::list();
    for (const Value& item : items) {
        made.push(item);
    }
    return made;
}

/// Puts new items into a list in place, keeping its named members.
void replaceItems(Value& list, const std::vector<Value>& items) {
    // Copied before the list is cleared, since they are put back after the items. `items` must
    // likewise be the caller's own copy and not a reference into this list.
    const std::vector<Value::Member> named = list.members();
    list.clear();
    for (const Value& item : items) {
        list.push(item);
    }
    for (const auto& [name, value] : named) {
        list.set(name, value);
    }
}

/// The first element whose number wins against every earlier one.
template <class Wins>
Value extremeElement(const Value& list, const ElementKey& key, Wins wins) {
    Value best;
    double bestNumber = engine::NOT_A_NUMBER;
    for (const Value& element : list.items()) {
        const double number = key.of(element);
        // Not-a-number in `bestNumber` means that nothing has been found yet, so the first real
        // number is taken without a comparison. The callers compare strictly, which keeps the
        // first of equal elements: for 3, 7, 7 the maximum is the first 7.
        if (!std::isnan(number) && (std::isnan(bestNumber) || wins(number, bestNumber))) {
            best = element;
            bestNumber = number;
        }
    }
    return best;
}

} // namespace

double ElementKey::of(const Value& element) const {
    if (const auto* member = std::get_if<std::string>(&_key)) {
        return element[*member].asNumber();
    }
    if (const auto* function = std::get_if<std::function<double(const Value&)>>(&_key)) {
        return (*function)(element);
    }
    // Reached with a default key, where the element itself is the number.
    return element.asNumber();
}

// The kind is compared first, so the number 9 and the text "9" differ here, although an ElementKey
// reads both as 9. Two separate lists with the same items are not equal either.
bool ArrayUtil::areEqual(const Value& a, const Value& b) {
    if (a.type() != b.type()) {
        return false;
    }
    if (a.identity() != nullptr) {
        return a.identity() == b.identity();
    }
    // Plain values compare by content, where not-a-number equals nothing.
    return a == b && !(a.isNumber() && std::isnan(a.asNumber()));
}

Value ArrayUtil::shuffle(const Value& list) {
    std::vector<Value> items = list.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Drawn over the whole list, not only over the places still to visit.
        std::swap(items[i], items[randomIndex(items.size())]);
    }
    return listOf(items);
}

Value ArrayUtil::getRandomElement(Value list, bool remove) {
    std::vector<Value> items = list.items();
    // Returns before drawing, because there is no item that an index could point to.
    if (items.empty()) {
        return {};
    }
    const std::size_t index = randomIndex(items.size());
    // Copied out before the erase, which moves the later items down into its place.
    Value element = items[index];
    if (remove) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        replaceItems(list, items);
    }
    return element;
}

Value ArrayUtil::toArray(const Value& collection) {
    if (collection.isObject()) {
        Value made = Value::list();
        for (const auto& member : collection.members()) {
            made.push(member.second);
        }
        return made;
    }
    return listOf(collection.items());
}

Value ArrayUtil::copyArray(const Value& list) {
    return list.isList() ? listOf(list.items()) : Value();
}

Value ArrayUtil::createUniqueCopy(const Value& list) {
    Value unique = Value::list();
    for (const Value& item : list.items()) {
        // Not-a-number is never found again, so each one is kept. Each item is compared with those
        // already kept, which makes long lists of different values slow.
        if (!arrayContainsValue(unique, item)) {
            unique.push(item);
        }
    }
    return unique;
}

// Compares position by position and one level deep: nested lists must be the same list, and named
// members play no part. A list that holds not-a-number is not even equal to itself.
bool ArrayUtil::arraysAreEqual(const Value& a, const Value& b) {
    const std::vector<Value>& first = a.items();
    const std::vector<Value>& second = b.items();
    if (first.size() != second.size()) {
        return false;
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!areEqual(first[i], second[i])) {
            return false;
        }
    }
    return true;
}

bool ArrayUtil::arrayContainsValue(const Value& list, const Value& value) {
    for (const Value& item : list.items()) {
        if (areEqual(item, value)) {
            return true;
        }
    }
    return false;
}

void ArrayUtil::removeValueFromArray(Value list, const Value& value) {
    std::vector<Value> items = list.items();
    // Matching runs on the copy, so `value` may be an element of the list itself; the list changes
    // only afterwards.
    std::erase_if(items, [&value](const Value& item) { return areEqual(item, value); });
    replaceItems(list, items);
}

Value ArrayUtil::getMaxElement(const Value& list, const ElementKey& key) {
    return extremeElement(list, key, [](double number, double best) { return number > best; });
}

Value ArrayUtil::getMinElement(const Value& list, const ElementKey& key) {
    return extremeElement(list, key, [](double number, double best) { return number < best; });
}

double ArrayUtil::getAvgValue(const Value& list, const ElementKey& key, bool round) {
    const std::vector<Value>& items = list.items();
    if (items.empty()) {
        return engine::NOT_A_NUMBER;
    }
    double total = 0;
    for (const Value& element : items) {
        const double number = key.of(element);
        total += std::isnan(number) ? 0 : number;
    }
    // For 4, "x" and 5 this is 9 / 3 = 3, not the 4.5 of the two real numbers.
    const double average = total / static_cast<double>(items.size());
    return round ? engine::roundHalfUp(average) : average;
}

} // namespace core
