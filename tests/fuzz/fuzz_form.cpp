#include <cstddef>
#include <cstdint>

#include "Require.h"
#include "engine/data/FormEncoding.h"

using namespace engine;

// What decodes encodes, and decodes again to the same variables.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Value variables = FormEncoding::decode({reinterpret_cast<const char*>(data), size});
    require(FormEncoding::decode(FormEncoding::encode(variables)) == variables,
            "encoded variables decode to themselves");
    return 0;
}
