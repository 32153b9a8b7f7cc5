/*
 * Numbers each device and each restored context, so that `release` destroys only what the present
 * generation made and merely forgets the rest.
 */
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

// One counter serves all devices, so no two share a number. It starts at 1.
std::uint64_t nextGeneration() {
    static std::uint64_t generations = 0;
    return ++generations;
}

} // namespace

GraphicsDevice::GraphicsDevice() : _generation(nextGeneration()) {}

void GraphicsDevice::restore() {
    // Renewed before `onRestore`, so that handles of the lost context already count as foreign
    // there.
    _generation = nextGeneration();
    onRestore();
}

void GraphicsDevice::release(Picture::DeviceHandle& handle) {
    if (handle.generation == _generation) {
        destroy(handle);
    }
    handle = {};
}

} // namespace engine
