/*
 * Splits one root container into numbered layers, each a sprite of its own, and passes child
 * operations on to the layer asked for. Most operations resolve their number through layerFor,
 * where a negative one means the default layer and one past the end means none, so that the call
 * changes nothing. An object put into one layer is first taken out of any other. The calls that
 * change the order within a layer are built from the simpler add, remove and swap calls.
 */
#include "core/managers/LayersManager.h"

#include <stdexcept>

namespace core {

LayersManager::LayersManager(engine::DisplayObjectContainer* root, int layers) : _root(root) {
    if (!_root) {
        throw std::invalid_argument("LayersManager: Invalid root level");
    }
    initLayers(layers);
}

LayersManager::~LayersManager() = default;

void LayersManager::initLayers(int count) {
    // Calling this again drops the old layers together with everything in them. A count of 0 or
    // less leaves no layers.
    destroyLayers();
    for (int i = 0; i < count; ++i) {
        _root->addChild(_layers.emplace_back(engine::make<engine::Sprite>()));
    }
}

void LayersManager::destroyLayers() {
    for (const auto& layer : _layers) {
        if (!layer) {
            continue;
        }
        layer->removeChildren();
        // A layer may have been moved to another parent meanwhile; the root is asked to remove
        // only what is still its own child.
        if (layer->parent() == _root) {
            _root->removeChild(layer);
        }
    }
    _layers.clear();
}

void LayersManager::shiftLayer(int layer, engine::Point point) {
    // Sets the position rather than adding to it. It asks getLayer directly, so a negative number
    // does nothing here instead of meaning the default layer.
    if (auto* container = getLayer(layer)) {
        container->setPosition(point.x, point.y);
    }
}

engine::DisplayObjectContainer* LayersManager::getLayer(int layer) const {
    // With 3 layers the valid numbers are 0 to 2. The negative case must be ruled out before the
    // cast to an unsigned index.
    if (layer < 0 || layer >= layersNo()) {
        return nullptr;
    }
    return _layers[static_cast<std::size_t>(layer)];
}

int LayersManager::getLayerIndex(const engine::DisplayObject* container) const {
    for (int i = 0; i < layersNo(); ++i) {
        if (container && getLayer(i) == container) {
            return i;
        }
    }
    return -1;
}

engine::DisplayObjectContainer* LayersManager::layerFor(int layer) const {
    // A default layer that is itself out of range also gives null, which the callers check for.
    return getLayer(layer < 0 ? _defaultLayer : layer);
}

void LayersManager::addChild(engine::DisplayObject* object, int layer) {
    auto* target = layerFor(layer);
    // The number of children is the index just past the last: 3 children give index 3. Without a
    // target the 0 is never used, because addChildAt returns early.
    addChildAt(object, target ? target->numChildren() : 0, layer);
}

void LayersManager::addChildAt(engine::DisplayObject* object, int index, int layer) {
    auto* target = layerFor(layer);
    if (!target || !object) {
        return;
    }
    // Compares containers rather than numbers, because layer may be negative and stand for the
    // default. An object already in the target is not removed first.
    if (const int current = getChildLayer(object); current >= 0 && getLayer(current) != target) {
        removeChild(object, current);
    }
    target->addChildAt(object, index);
}

void LayersManager::removeChild(engine::DisplayObject* object, int layer) {
    // An object that is not in this layer is left alone, which lets sendToBack and bringToFront
    // call this without a check.
    if (auto* target = layerFor(layer); target && contains(object, layer)) {
        target->removeChild(object);
    }
}

void LayersManager::removeChildAt(int index, int layer) {
    if (auto* target = layerFor(layer)) {
        target->removeChildAt(index);
    }
}

void LayersManager::removeLayerChildren(int layer) {
    if (auto* target = layerFor(layer)) {
        target->removeChildren();
    }
}

void LayersManager::removeAllChildren() {
    for (int i = 0; i < layersNo(); ++i) {
        // Only the contents go; the layers stay under the root and can be filled again.
        removeLayerChildren(i);
    }
}

int LayersManager::getChildIndex(const engine::DisplayObject* object, int layer) const {
    const auto* target = layerFor(layer);
    return target ? target->getChildIndex(object) : NO_LAYER;
}

engine::DisplayObject* LayersManager::getChildAt(int index, int layer) const {
    const auto* target = layerFor(layer);
    return target ? target->getChildAt(index) : nullptr;
}

int LayersManager::getChildLayer(const engine::DisplayObject* object) const {
    for (int i = 0; i < layersNo(); ++i) {
        // Searched from layer 0 upwards, and the first layer that contains the object wins.
        if (object && getLayer(i)->contains(object)) {
            return i;
        }
    }
    return -1;
}

bool LayersManager::contains(const engine::DisplayObject* object, int layer) const {
    const auto* target = layerFor(layer);
    return target && object && target->contains(object);
}

int LayersManager::numChildren(int layer) const {
    const auto* target = layerFor(layer);
    // -1 tells a missing layer from an empty one, which gives 0.
    return target ? target->numChildren() : -1;
}

void LayersManager::swapChildren(engine::DisplayObject* first, engine::DisplayObject* second,
                                 int layer) {
    if (auto* target = layerFor(layer)) {
        target->swapChildren(first, second);
    }
}

void LayersManager::swapChildrenAt(int first, int second, int layer) {
    if (auto* target = layerFor(layer)) {
        target->swapChildrenAt(first, second);
    }
}

void LayersManager::sendBackwards(engine::DisplayObject* object, int layer) {
    const int index = getChildIndex(object, layer);
    // Index 0 is already at the back, and a negative index means that there is nothing to move.
    if (index > 0) {
        swapChildrenAt(index, index - 1, layer);
    }
}

void LayersManager::sendToBack(engine::DisplayObject* object, int layer) {
    // An object from another layer is not removed by this line, but addChildAt then brings it
    // over, so the call also moves objects between layers.
    removeChild(object, layer);
    addChildAt(object, 0, layer);
}

void LayersManager::bringForwards(engine::DisplayObject* object, int layer) {
    const int index = getChildIndex(object, layer);
    // The last child has nothing in front of it to swap with: of 3 children, index 1 moves to 2
    // and index 2 stays.
    if (index >= 0 && index < numChildren(layer) - 1) {
        swapChildrenAt(index, index + 1, layer);
    }
}

void LayersManager::bringToFront(engine::DisplayObject* object, int layer) {
    // Removed first, so that addChild counts the children without it: the first of 3 leaves 2
    // behind and comes back at index 2, the last place.
    removeChild(object, layer);
    addChild(object, layer);
}

} // namespace core
