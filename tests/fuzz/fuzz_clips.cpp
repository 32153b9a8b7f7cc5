/*
 * Hands arbitrary bytes to the clip reader and ignores the outcome, looking just for crashes.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/motion/ClipLibrary.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    ClipLibrary::read({reinterpret_cast<const char*>(data), size}, &error);
    return 0;
}
