/*
 * Keeps one shared owner, built on the first call.
 */
#include "engine/base/Owner.h"

namespace engine {

const Owner* Owner::forever() {
    static const Owner owner;
    return &owner;
}

} // namespace engine
