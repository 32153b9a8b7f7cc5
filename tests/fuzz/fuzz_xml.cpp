#include <cstddef>
#include <cstdint>

#include "engine/data/Xml.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Xml::read({reinterpret_cast<const char*>(data), size});
    return 0;
}
