#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One element of a read XML document, with everything inside it.
struct XmlElement {
    std::string name;
    /// In document order, entities decoded.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    /// The text and character data directly inside the element, joined as they stand.
    std::string text;

    /// The attribute's value; the empty text when there is none.
    const std::string& attribute(std::string_view attributeName) const;
    bool hasAttribute(std::string_view attributeName) const;
    /// The first child of that name, or null.
    const XmlElement* child(std::string_view childName) const;
};

} // namespace engine
