#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"

namespace core {

/// Divides the application's root into a fixed stack of layers, so that screens, pop-ups and
/// overlays keep one drawing order whatever the order in which they are made.
///
/// Each layer is a plain container on the root, the first at the bottom. An object placed through
/// the manager lives in one layer only. The child operations take the layer last; a layer below 0
/// means `defaultLayer`, and a layer with nothing behind it makes them do nothing, or give the
/// value that each names. Objects taken out of a layer are never disposed of here.
class LayersManager {
public:
    static constexpr int BACKGROUND_LAYER = 0;
    static constexpr int SCREENS_LAYER = 1;
    static constexpr int BARS_LAYER = 2;
    static constexpr int PANELS_LAYER = 3;
    static constexpr int TOP_LAYER = 4;
    static constexpr int DEFAULT_LAYERS = 5;
    /// What `getChildIndex` gives for a layer that is not there.
    static constexpr int NO_LAYER = -2;

    /// Throws `std::invalid_argument` without a root.
    explicit LayersManager(engine::DisplayObjectContainer* root, int layers = DEFAULT_LAYERS);
    ~LayersManager();
    LayersManager(const LayersManager&) = delete;
    LayersManager& operator=(const LayersManager&) = delete;

    /// Takes down the layers made before, then puts `count` empty ones on the root.
    void initLayers(int count);
    /// Empties each layer and takes it off the root.
    void destroyLayers();
    /// Moves a layer's container; the index is used as it is.
    void shiftLayer(int layer, engine::Point point);
    engine::DisplayObjectContainer* getLayer(int layer) const;
    /// -1 when the container is not a layer.
    int getLayerIndex(const engine::DisplayObject* container) const;
    /// The container that holds the layers.
    engine::DisplayObjectContainer* root() const { return _root; }
    int layersNo() const { return static_cast<int>(_layers.size()); }

    int defaultLayer() const { return _defaultLayer; }
    void setDefaultLayer(int layer) { _defaultLayer = layer; }

    /// Takes the object out of any other layer and puts it on top of this one.
    void addChild(engine::DisplayObject* object, int layer = -1);
    void addChildAt(engine::DisplayObject* object, int index, int layer = -1);
    /// Only a child of that layer is removed.
    void removeChild(engine::DisplayObject* object, int layer = -1);
    void removeChildAt(int index, int layer = -1);
    void removeLayerChildren(int layer = -1);
    void removeAllChildren();

    /// -1 when the layer does not hold the object, `NO_LAYER` when there is no such layer.
    int getChildIndex(const engine::DisplayObject* object, int layer = -1) const;
    engine::DisplayObject* getChildAt(int index, int layer = -1) const;
    /// The lowest layer that holds the object, however deep; -1 when none does.
    int getChildLayer(const engine::DisplayObject* object) const;
    /// Whether the layer holds the object, however deep.
    bool contains(const engine::DisplayObject* object, int layer = -1) const;
    /// -1 when there is no such layer.
    int numChildren(int layer = -1) const;

    void swapChildren(engine::DisplayObject* first, engine::DisplayObject* second, int layer = -1);
    void swapChildrenAt(int first, int second, int layer = -1);
    /// Swaps the object with the child below it, when there is one.
    void sendBackwards(engine::DisplayObject* object, int layer = -1);
    /// Puts the object at the bottom of the layer, bringing it in when it is elsewhere.
    void sendToBack(engine::DisplayObject* object, int layer = -1);
    /// Swaps the object with the child above it, when there is one.
    void bringForwards(engine::DisplayObject* object, int layer = -1);
    /// Puts the object on top of the layer, bringing it in when it is elsewhere.
    void bringToFront(engine::DisplayObject* object, int layer = -1);

private:
    /// The layer that a child operation means, or none.
    engine::DisplayObjectContainer* layerFor(int layer) const;

    engine::DisplayObjectContainer* _root;
    std::vector<engine::Ref<engine::Sprite>> _layers;
    int _defaultLayer = 0;
};

} // namespace core
