#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "Require.h"
#include "engine/scene/AtlasDescription.h"

using namespace engine;

// A description that is accepted keeps its promises: finite numbers, sizes that are not negative,
// a scale above 0 and no name twice. One that is refused says why.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AtlasReading reading = readAtlasDescription({data, size});
    if (!reading.atlas) {
        require(!reading.error.empty(), "a refused description gives a reason");
        return 0;
    }
    std::set<std::string> names;
    for (const AtlasDescription::Region& region : reading.atlas->regions) {
        const Rectangle& bounds = region.bounds;
        require(std::isfinite(bounds.x) && std::isfinite(bounds.y), "positions are numbers");
        require(bounds.width >= 0 && bounds.height >= 0, "sizes are not negative");
        require(names.insert(region.name).second, "no region is named twice");
        if (region.frame) {
            require(region.frame->width >= 0 && region.frame->height >= 0,
                    "frame sizes are not negative");
        }
    }
    const double scale = reading.atlas->scale;
    require(std::isfinite(scale) && scale > 0, "the scale is a number above 0");
    return 0;
}
