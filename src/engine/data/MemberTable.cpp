/*
 * Keeps members in a list ordered by first setting, and finds them by scanning or, once there are
 * more than eight, through a hash index of positions. Lookup, setting and erasing share one
 * search, which gives the number of entries when the name is absent. The index must follow each
 * change of positions.
 */
#include "engine/data/MemberTable.h"

#include <functional>

namespace engine {

const Value* MemberTable::find(std::string_view name) const {
    const std::size_t index = indexOf(name);
    return index < _entries.size() ? &_entries[index].second : nullptr;
}

void MemberTable::set(std::string_view name, Value value) {
    if (const std::size_t index = indexOf(name); index < _entries.size()) {
        _entries[index].second = std::move(value);
        return;
    }
    _entries.emplace_back(std::string(name), std::move(value));
    if (_entries.size() <= SEARCHED_IN_ORDER) {
        return;
    }
    // Keeps the index at most half full.
    if (_slots.size() < 2 * _entries.size()) {
        rebuildIndex();
    } else {
        addToIndex(_entries.size() - 1);
    }
}

bool MemberTable::erase(std::string_view name) {
    const std::size_t index = indexOf(name);
    if (index >= _entries.size()) {
        return false;
    }
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // Later entries have moved down by one, so the stored positions are stale. At eight entries or
    // fewer this drops the index.
    rebuildIndex();
    return true;
}

void MemberTable::clear() {
    _entries.clear();
    _slots.clear();
}

std::size_t MemberTable::indexOf(std::string_view name) const {
    if (_slots.empty()) {
        for (std::size_t index = 0; index < _entries.size(); ++index) {
            if (_entries[index].first == name) {
                return index;
            }
        }
        return _entries.size();
    }
    const std::uint32_t held = _slots[slotOf(name)];
    return held == EMPTY_SLOT ? _entries.size() : held - 1;
}

std::size_t MemberTable::slotOf(std::string_view name) const {
    // The number of slots is a power of two, so the mask replaces a remainder. The probe ends
    // because at least half the slots are empty.
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = std::hash<std::string_view>()(name) & mask;
    while (_slots[slot] != EMPTY_SLOT && _entries[_slots[slot] - 1].first != name) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void MemberTable::addToIndex(std::size_t entry) {
    _slots[slotOf(_entries[entry].first)] = static_cast<std::uint32_t>(entry + 1);
}

void MemberTable::rebuildIndex() {
    _slots.clear();
    if (_entries.size() <= SEARCHED_IN_ORDER) {
        return;
    }
    // Nine entries need 36 slots, so 32 doubles to 64, which lasts until the 33rd entry.
    std::size_t size = 4 * SEARCHED_IN_ORDER;
    while (size < 4 * _entries.size()) {
        size *= 2;
    }
    _slots.assign(size, EMPTY_SLOT);
    for (std::size_t entry = 0; entry < _entries.size(); ++entry) {
        addToIndex(entry);
    }
}

} // namespace engine
