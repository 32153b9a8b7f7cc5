#include <cstddef>
#include <cstdint>

#include "Require.h"
#include "engine/data/Amf3.h"

using namespace engine;

// Whatever reads must write, and read back as the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = Amf3::read({data, size});
    if (!read.ok()) {
        return 0;
    }
    const auto written = Amf3::write(*read);
    require(written.ok(), "a value that was read can be written");
    const auto again = Amf3::read(*written);
    if (again.ok()) {
        require(*again == *read, "a written value reads back the same");
        dismantle(*again);
    } else {
        // Writing turns repeated texts into references, which may exceed what a shorter input is
        // allowed to copy.
        require(again.error().find("texts too often") != std::string::npos,
                "a written value reads back");
    }
    dismantle(*read);
    return 0;
}
