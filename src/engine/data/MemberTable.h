#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/data/Value.h"

namespace engine {

/// The members of an object, in the order first set. Small tables are searched in order; larger
/// ones keep a hash index beside the list, so that the game data's big objects are read fast.
class MemberTable {
public:
    const Value* find(std::string_view name) const;
    void set(std::string_view name, Value value);
    /// Keeps the order of the others.
    bool erase(std::string_view name);
    void clear();

    const std::vector<Value::Member>& entries() const { return _entries; }
    std::vector<Value::Member>& entries() { return _entries; }

private:
    static constexpr std::size_t SEARCHED_IN_ORDER = 8;
    static constexpr std::uint32_t EMPTY_SLOT = 0;

    std::size_t indexOf(std::string_view name) const;
    std::size_t slotOf(std::string_view name) const;
    void addToIndex(std::size_t entry);
    void rebuildIndex();

    std::vector<Value::Member> _entries;
    // Open addressing: each slot holds an entry's position plus one.
    std::vector<std::uint32_t> _slots;
};

} // namespace engine
