/*
 * Reads XML text into a tree of elements that own their strings. The text is first scanned for its
 * nesting depth, then parsed in a private copy, and the parser's nodes are converted recursively.
 * The depth check has to come first, as it bounds the conversion's recursion as well as the
 * parser's. Excessive depth, malformed text and a missing root come back as failures.
 */
#include "engine/data/Xml.h"

#include <vector>

#include <rapidxml/rapidxml.hpp>

namespace engine {
namespace {

/// Skips from `from` to just past the next `end`, or to the end of the text.
std::size_t skipPast(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

/// The end of a start tag, passing over '>' inside quoted attribute values.
std::size_t endOfTag(std::string_view text, std::size_t from) {
    char quote = 0;
    for (std::size_t index = from; index < text.size(); ++index) {
        if (quote) {
            // Only the same kind of quote closes a value, so an apostrophe inside double quotes
            // changes nothing.
            quote = text[index] == quote ? 0 : quote;
        } else if (text[index] == '"' || text[index] == '\'') {
            quote = text[index];
        } else if (text[index] == '>') {
            return index;
        }
    }
    return text.size();
}

/// How deeply the elements nest, found before parsing, since the parser recurses without limit.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    // When nothing is found the position is larger than any text size, which ends the loop here
    // and after each later search.
    std::size_t index = text.find('<');
    while (index < text.size()) {
        const std::string_view rest = text.substr(index);
        if (rest.starts_with("<!--")) {
            index = skipPast(text, index, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            index = skipPast(text, index, "]]>");
        } else if (rest.starts_with("<?")) {
            index = skipPast(text, index, "?>");
        } else if (rest.starts_with("<!")) {
            index = skipPast(text, index, ">");
        } else if (rest.starts_with("</")) {
            --depth;
            index = skipPast(text, index, ">");
        } else {
            const std::size_t end = endOfTag(text, index);
            // A self-closing tag holds nothing and is not counted: an element with only a
            // self-closing child gives 1, but 2 if that child has separate start and end tags. A
            // tag cut off by the end of the text is not counted either.
            if (end < text.size() && text[end - 1] != '/') {
                deepest = std::max(deepest, ++depth);
            }
            index = end;
        }
        index = text.find('<', index);
    }
    return deepest;
}

// Copies all names and values, because the nodes point into the parser's buffer, which does not
// outlive the read.
XmlElement convert(const rapidxml::xml_node<>& node) {
    XmlElement element{.name = {node.name(), node.name_size()}};
    for (auto* attribute = node.first_attribute(); attribute;
         attribute = attribute->next_attribute()) {
        element.attributes.emplace_back(std::string(attribute->name(), attribute->name_size()),
                                        std::string(attribute->value(), attribute->value_size()));
    }
    for (auto* child = node.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) {
            element.children.push_back(convert(*child));
        } else if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) {
            // Text and CDATA pieces are joined in order, so "a", a child element and "b" give the
            // text "ab", without the child's place.
            element.text.append(child->value(), child->value_size());
        }
    }
    return element;
}

} // namespace

Result<XmlElement> Xml::read(std::string_view text) {
    if (nestingDepth(text) > MAX_DEPTH) {
        return Failure{"the document is nested too deeply"};
    }
    // The parser works in place on a text that ends with a zero.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    try {
        rapidxml::xml_document<> document;
        // Without this flag the parser would accept an end tag whose name differs from its start
        // tag.
        document.parse<rapidxml::parse_validate_closing_tags>(buffer.data());
        // With these flags the parser makes no nodes for the declaration, comments or document
        // type, so the first node is the root element.
        const auto* root = document.first_node();
        if (!root) {
            return Failure{"the document has no element"};
        }
        return convert(*root);
    } catch (const rapidxml::parse_error& error) {
        return Failure{std::string("the document is not well formed: ") + error.what()};
    }
}

} // namespace engine
