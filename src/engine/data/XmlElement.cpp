/*
 * Finds attributes and children by linear search from the front, so the first of several equal
 * names wins, and names must match exactly, case included.
 */
#include "engine/data/XmlElement.h"

#include <algorithm>

namespace engine {

const std::string& XmlElement::attribute(std::string_view attributeName) const {
    // Static because a reference is returned, which must stay valid after the call when no
    // attribute matches.
    static const std::string none;
    const auto found = std::find_if(attributes.begin(), attributes.end(), [&](const auto& entry) {
        return entry.first == attributeName;
    });
    return found == attributes.end() ? none : found->second;
}

bool XmlElement::hasAttribute(std::string_view attributeName) const {
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](const auto& entry) { return entry.first == attributeName; });
}

const XmlElement* XmlElement::child(std::string_view childName) const {
    const auto found = std::find_if(children.begin(), children.end(), [&](const XmlElement& entry) {
        return entry.name == childName;
    });
    // Points into `children`, so it may dangle once that vector is changed.
    return found == children.end() ? nullptr : &*found;
}

} // namespace engine
