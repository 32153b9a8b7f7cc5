#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Current.h"
#include "engine/text/Font.h"

namespace engine {

/// The fonts of the program, found by the names that the game's data gives them.
///
/// A font is registered under one or more names and a weight (400 regular, 700 bold). A lookup
/// takes, among the fonts of that name, the one whose weight is nearest to the one asked for, the
/// heavier one on a tie, so that bold is a cut of the font and never a smeared regular. A name that
/// nobody registered falls back to the default family: the names of the first font registered,
/// unless `setDefault` chose another.
class FontLibrary : public Current<FontLibrary> {
public:
    static constexpr int REGULAR = 400;
    static constexpr int BOLD = 700;

    void add(const std::vector<std::string>& names, int weight,
             const std::shared_ptr<const Font>& font);
    void setDefault(std::string_view name) { _defaultName = name; }

    /// Null only while the library is empty.
    const Font* find(std::string_view name, int weight = REGULAR) const;
    const Font* find(std::string_view name, bool bold) const {
        return find(name, bold ? BOLD : REGULAR);
    }

private:
    struct Entry {
        std::string name;
        int weight;
        std::shared_ptr<const Font> font;
    };

    const Font* nearest(std::string_view name, int weight) const;

    std::vector<Entry> _entries;
    std::string _defaultName;
};

} // namespace engine
