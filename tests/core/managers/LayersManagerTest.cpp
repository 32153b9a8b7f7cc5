/*
 * Checks the stack of layers that LayersManager puts on a root sprite, and how it routes children
 * to them by layer index. The fixture builds a fresh root, manager and three named quads for each
 * test, and namesIn() turns a layer's order into a list of names to compare. The tests cover
 * moving children within and between layers, the answers for an index that has no layer, and what
 * becomes of the children when layers are emptied or rebuilt.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "core/managers/LayersManager.h"
#include "engine/scene/Quad.h"

namespace core {
namespace {

using engine::make;
using engine::Quad;
using engine::Ref;
using engine::Sprite;

struct Layers : testing::Test {
    /// The names of a layer's children, bottom first.
    std::vector<std::string> namesIn(int layer) const {
        std::vector<std::string> names;
        for (int i = 0; i < layers.numChildren(layer); ++i) {
            names.push_back(layers.getChildAt(i, layer)->name());
        }
        return names;
    }

    Ref<Quad> quad(const char* name) {
        auto made = make<Quad>(10, 10);
        made->setName(name);
        return made;
    }

    engine::Clock clock;
    Ref<Sprite> root = make<Sprite>();
    // Must stay below root, as members are built in the order of their declaration and the manager
    // takes root in its constructor.
    LayersManager layers{root};
    Ref<Quad> a = quad("a");
    Ref<Quad> b = quad("b");
    Ref<Quad> c = quad("c");
};

TEST_F(Layers, StandOnTheRootInIndexOrder) {
    ASSERT_EQ(root->numChildren(), 5);
    for (int i = 0; i < 5; ++i) {
        // Layer i is the root's child i, so a higher index is drawn above a lower one.
        EXPECT_EQ(root->getChildAt(i), layers.getLayer(i));
        EXPECT_EQ(layers.getLayerIndex(layers.getLayer(i)), i);
    }
    EXPECT_EQ(layers.getLayer(5), nullptr);
    EXPECT_EQ(layers.getLayerIndex(a), -1);
    EXPECT_THROW(LayersManager(nullptr), std::invalid_argument);
}

TEST_F(Layers, HoldAnObjectInOneLayerOnly) {
    layers.addChild(b, LayersManager::TOP_LAYER);
    layers.addChild(a, LayersManager::PANELS_LAYER);
    // Adding a to a second layer takes it out of the first; it lands on top of b.
    layers.addChild(a, LayersManager::TOP_LAYER);
    EXPECT_EQ(layers.numChildren(LayersManager::PANELS_LAYER), 0);
    EXPECT_THAT(namesIn(LayersManager::TOP_LAYER), testing::ElementsAre("b", "a"));
    EXPECT_EQ(layers.getChildLayer(a), LayersManager::TOP_LAYER);
}

TEST_F(Layers, UseTheDefaultLayerForNegativeIndices) {
    layers.setDefaultLayer(LayersManager::BARS_LAYER);
    layers.addChild(a);
    // A missing index and a negative one such as -7 both mean the default layer. Place 0 is the
    // bottom, so b goes under a.
    layers.addChildAt(b, 0, -7);
    EXPECT_THAT(namesIn(LayersManager::BARS_LAYER), testing::ElementsAre("b", "a"));
    layers.removeChild(a);
    EXPECT_EQ(layers.getChildIndex(a), -1);
    EXPECT_EQ(layers.getChildIndex(b), 0);
}

TEST_F(Layers, AnswerForALayerThatIsNotThere) {
    // The default number of layers is five, so 7 names none and a stays without a parent.
    layers.addChild(a, 7);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(layers.getChildIndex(a, 7), LayersManager::NO_LAYER);
    EXPECT_EQ(layers.numChildren(7), -1);
    EXPECT_FALSE(layers.contains(a, 7));
    EXPECT_EQ(layers.getChildAt(0, 7), nullptr);
    // These two calls have no result to compare; the test passes if they return without throwing.
    layers.shiftLayer(7, {3, 4});
    layers.removeLayerChildren(7);
}

TEST_F(Layers, FindNestedObjectsInTheLowestLayerThatHoldsThem) {
    auto panel = make<Sprite>();
    panel->addChild(a);
    layers.addChild(panel, LayersManager::PANELS_LAYER);
    // Finding the layer and contains() look through nested objects, while getChildIndex() counts
    // direct children, so a is in the layer and yet has index -1.
    EXPECT_EQ(layers.getChildLayer(a), LayersManager::PANELS_LAYER);
    EXPECT_TRUE(layers.contains(a, LayersManager::PANELS_LAYER));
    EXPECT_EQ(layers.getChildIndex(a, LayersManager::PANELS_LAYER), -1);
    // A nested object is not a child, so removing it from the layer leaves it in its panel.
    layers.removeChild(a, LayersManager::PANELS_LAYER);
    EXPECT_EQ(a->parent(), panel);
    EXPECT_EQ(layers.getChildLayer(make<Quad>(1, 1)), -1);
}

TEST_F(Layers, MoveChildrenOnePlaceOrToTheEnds) {
    constexpr int LAYER = LayersManager::PANELS_LAYER;
    for (auto* object : {a.get(), b.get(), c.get()}) {
        layers.addChild(object, LAYER);
    }
    // The steps share one layer and run in order, so each starts from the list the one before it
    // left; a new step in the middle changes those after it. The first two show that moving past
    // an end does nothing. From b, c, a, for example, swapping b and a gives a, c, b.
    const struct {
        std::function<void()> move;
        std::vector<std::string> expected;
    } cases[] = {
        {[&] { layers.bringForwards(c, LAYER); }, {"a", "b", "c"}},
        {[&] { layers.sendBackwards(a, LAYER); }, {"a", "b", "c"}},
        {[&] { layers.bringForwards(a, LAYER); }, {"b", "a", "c"}},
        {[&] { layers.sendBackwards(c, LAYER); }, {"b", "c", "a"}},
        {[&] { layers.sendToBack(a, LAYER); }, {"a", "b", "c"}},
        {[&] { layers.bringToFront(a, LAYER); }, {"b", "c", "a"}},
        {[&] { layers.swapChildren(b, a, LAYER); }, {"a", "c", "b"}},
        {[&] { layers.swapChildrenAt(0, 1, LAYER); }, {"c", "a", "b"}},
        {[&] { layers.removeChildAt(1, LAYER); }, {"c", "b"}},
    };
    for (const auto& step : cases) {
        step.move();
        EXPECT_EQ(namesIn(LAYER), step.expected);
    }
}

TEST_F(Layers, BringInAnObjectThatIsSentToAnEnd) {
    layers.addChild(a, LayersManager::TOP_LAYER);
    layers.addChild(c, LayersManager::BARS_LAYER);
    // Here b has no parent yet and c lies in another layer; both calls put their object into the
    // named layer first, so there is no need to add it beforehand.
    layers.sendToBack(b, LayersManager::TOP_LAYER);
    layers.bringToFront(c, LayersManager::TOP_LAYER);
    EXPECT_THAT(namesIn(LayersManager::TOP_LAYER), testing::ElementsAre("b", "a", "c"));
    EXPECT_EQ(layers.numChildren(LayersManager::BARS_LAYER), 0);
}

TEST_F(Layers, ComeDownAndGoUpAgainWithoutTheirChildren) {
    layers.addChild(a, LayersManager::SCREENS_LAYER);
    layers.addChild(b, LayersManager::TOP_LAYER);
    layers.shiftLayer(LayersManager::TOP_LAYER, {5, 6});
    EXPECT_EQ(layers.getLayer(LayersManager::TOP_LAYER)->x(), 5);

    layers.removeAllChildren();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    // Removing detaches the children without disposing of them, so a can be added again below.
    EXPECT_FALSE(a->isDisposed());

    layers.addChild(a, LayersManager::SCREENS_LAYER);
    // Kept to compare addresses and not read through, because initLayers() replaces the layers.
    const auto* oldLayer = layers.getLayer(LayersManager::SCREENS_LAYER);
    layers.initLayers(2);
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_NE(layers.getLayer(LayersManager::SCREENS_LAYER), oldLayer);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(a->isDisposed());
    // Two layers were asked for, and the index of the top layer now lies beyond them.
    EXPECT_EQ(layers.getLayer(LayersManager::TOP_LAYER), nullptr);
}

} // namespace
} // namespace core
