#include <cstddef>
#include <cstdint>

#include "Require.h"
#include "engine/data/Zlib.h"

using namespace engine;

// Any bytes deflate and inflate back; a stream that inflates deflates and inflates the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto back = Zlib::inflate(Zlib::deflate(bytes));
    require(back.ok(), "deflated bytes inflate");
    require(std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()),
            "deflated bytes inflate to themselves");

    if (const auto inflated = Zlib::inflate(bytes); inflated.ok()) {
        const auto again = Zlib::inflate(Zlib::deflate(*inflated));
        require(again.ok() && *again == *inflated, "inflated bytes deflate and inflate again");
    }
    return 0;
}
