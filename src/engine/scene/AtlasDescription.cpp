/*
 * Turns the XML bytes of an atlas into a checked list of named regions. The text is copied, its
 * nesting is measured by a scan of the tags, and only then is it parsed and walked from the root
 * down. The helpers throw a `Refusal` at the first value they can't accept, and
 * `readAtlasDescription` turns that, like a parse error, into the reason it returns. One bad
 * region therefore refuses the whole atlas.
 */
#include "engine/scene/AtlasDescription.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#include <rapidxml/rapidxml.hpp>

#include "engine/base/Numbers.h"

namespace engine {
namespace {

using Node = rapidxml::xml_node<char>;

/// Deeper than any description goes; the parser recurses once a level, so deeper text is
/// refused before it is parsed.
constexpr int DEEPEST = 16;

// Thrown by the helpers below and caught in `readAtlasDescription`, so that they need not pass
// errors up by hand.
struct Refusal {
    std::string reason;
};

std::optional<std::string_view> attribute(const Node& node, const char* name) {
    const auto* found = node.first_attribute(name);
    if (!found) {
        return std::nullopt;
    }
    // The view points into the text being parsed, so whatever outlives the parse has to be copied
    // out of it.
    return std::string_view(found->value(), found->value_size());
}

double number(const Node& node, const char* name, std::string_view region) {
    const auto text = attribute(node, name);
    if (!text) {
        throw Refusal{"\"" + std::string(region) + "\" has no " + name};
    }
    const double value = textToNumber(*text);
    // An empty value is refused whatever `textToNumber` makes of it, and so are infinities and
    // NaN.
    if (text->empty() || !std::isfinite(value)) {
        throw Refusal{"\"" + std::string(region) + "\" has a " + name + " that is no number"};
    }
    return value;
}

std::optional<Rectangle> frameOf(const Node& node, std::string_view name) {
    // One frame attribute makes all four required: with `frameX` alone, `number` refuses the
    // region for having no `frameY`.
    const bool anyFrame = attribute(node, "frameX") || attribute(node, "frameY") ||
                          attribute(node, "frameWidth") || attribute(node, "frameHeight");
    if (!anyFrame) {
        return std::nullopt;
    }
    return Rectangle{number(node, "frameX", name), number(node, "frameY", name),
                     number(node, "frameWidth", name), number(node, "frameHeight", name)};
}

AtlasDescription::Region regionOf(const Node& node) {
    const auto name = attribute(node, "name");
    if (!name || name->empty()) {
        throw Refusal{"a SubTexture has no name"};
    }
    AtlasDescription::Region region{std::string(*name),
                                    {number(node, "x", *name), number(node, "y", *name),
                                     number(node, "width", *name), number(node, "height", *name)},
                                    frameOf(node, *name)};
    // Only sizes are checked for their sign; positions may be negative, as frame offsets usually
    // are, and a size of 0 passes.
    if (region.bounds.width < 0 || region.bounds.height < 0 ||
        (region.frame && (region.frame->width < 0 || region.frame->height < 0))) {
        throw Refusal{"\"" + region.name + "\" has a negative size"};
    }
    return region;
}

/// Where the markup that begins at `at` ends: after a comment, a section of character data,
/// or a tag, whose quoted values may hold any character.
std::size_t endOfMarkup(std::string_view text, std::size_t at) {
    using Pair = std::pair<std::string_view, std::string_view>;
    // These come first because their content may hold a lone quote or a `>`, which the tag scan
    // below would misread.
    for (const auto& [opening, closing] : {Pair{"<!--", "-->"}, Pair{"<![CDATA[", "]]>"}}) {
        if (text.substr(at).starts_with(opening)) {
            const std::size_t end = text.find(closing, at);
            return end == std::string_view::npos ? text.size() : end + closing.size();
        }
    }
    // `quote` holds the quote character that is open, or 0. In `<a b="x>y">` the first `>` is
    // passed over, and the tag ends after the second.
    for (char quote = 0; at < text.size(); ++at) {
        if (quote) {
            quote = text[at] == quote ? 0 : quote;
        } else if (text[at] == '"' || text[at] == '\'') {
            quote = text[at];
        } else if (text[at] == '>') {
            return at + 1;
        }
    }
    // Markup that never closes runs to the end of the text, which also ends the loop in `depthOf`.
    return text.size();
}

/// How deeply the elements nest, as far as a look at the tags tells.
int depthOf(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const std::size_t end = endOfMarkup(text, at);
        const std::string_view tag = text.substr(at, end - at);
        if (tag.starts_with("</")) {
            // Self-closing tags change nothing, so an atlas whose regions are all written
            // `<SubTexture/>` has a depth of 1.
            --depth;
        } else if (!tag.starts_with("<!") && !tag.starts_with("<?") && !tag.ends_with("/>")) {
            deepest = std::max(deepest, ++depth);
        }
        at = end;
    }
    return deepest;
}

AtlasDescription describe(const Node& root) {
    if (std::string_view(root.name(), root.name_size()) != "TextureAtlas") {
        throw Refusal{"the root element is not TextureAtlas"};
    }
    AtlasDescription atlas;
    atlas.imagePath = attribute(root, "imagePath").value_or("");
    if (attribute(root, "scale")) {
        atlas.scale = number(root, "scale", "TextureAtlas");
        if (atlas.scale <= 0) {
            throw Refusal{"the scale is not above 0"};
        }
    }
    std::set<std::string, std::less<>> names;
    for (const Node* node = root.first_node("SubTexture"); node;
         node = node->next_sibling("SubTexture")) {
        AtlasDescription::Region region = regionOf(*node);
        // `insert` reports false in `second` when the name is already there.
        if (!names.insert(region.name).second) {
            throw Refusal{"\"" + region.name + "\" is named twice"};
        }
        atlas.regions.push_back(std::move(region));
    }
    return atlas;
}

} // namespace

AtlasReading readAtlasDescription(std::span<const std::uint8_t> bytes) {
    // The parser works in place, on text that ends with a zero.
    std::vector<char> text(bytes.begin(), bytes.end());
    if (depthOf({text.data(), text.size()}) > DEEPEST) {
        return {std::nullopt, "the elements nest too deeply"};
    }
    text.push_back('\0');
    try {
        rapidxml::xml_document<char> document;
        document.parse<rapidxml::parse_default>(text.data());
        // With the default flags the parser makes no nodes for the declaration or comments, so the
        // first node is the root element.
        const Node* root = document.first_node();
        if (!root) {
            return {std::nullopt, "there is no element"};
        }
        // `describe` copies names and the path into strings, so the result outlives `text` and
        // `document`.
        return {describe(*root), {}};
    } catch (const rapidxml::parse_error& error) {
        return {std::nullopt, std::string("the XML is not well-formed: ") + error.what()};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.reason};
    }
}

} // namespace engine
