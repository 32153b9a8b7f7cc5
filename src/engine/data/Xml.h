#pragma once

#include <string_view>

#include "engine/data/Result.h"
#include "engine/data/XmlElement.h"

namespace engine {

/// Reads XML documents, such as the descriptions of texture atlases, into a tree of elements.
/// Comments, processing instructions and the document type are skipped.
class Xml {
public:
    /// Deeper documents are refused.
    static constexpr int MAX_DEPTH = 256;

    /// The document's root element.
    static Result<XmlElement> read(std::string_view text);
};

} // namespace engine
