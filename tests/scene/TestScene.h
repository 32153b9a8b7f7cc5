#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Actor.h"
#include "engine/base/Random.h"
#include "engine/load/LoadQueue.h"
#include "engine/motion/RigClock.h"
#include "engine/motion/RigLibrary.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextureAtlas.h"
#include "engine/text/FontLibrary.h"

namespace testscene {

/// One stage that uses every facility of the engine's scene, motion and text, so that the
/// desktop and the browser can be seen to draw it alike and to answer a drag alike.
///
/// It promises the same picture after the same number of frames from `ready`, given a clock
/// that moves by whole frames: chance comes from its own seeded source, and everything moves on
/// the engine's clock. Until its pictures and fonts are in it shows the bare stage.
class TestScene : public engine::SceneApp, public engine::Actor {
public:
    static constexpr double WIDTH = 760;
    static constexpr double HEIGHT = 650;
    /// Where the piece that follows a drag stands at first, by its centre.
    static constexpr engine::Point PIECE_START{288, 618};
    static constexpr double PIECE_SIDE = 56;
    static constexpr engine::Color PIECE_COLOR = 0xff4fa3;

    /// `graphicsFolder` holds the package's atlases of this build, as "/assets/graphics/web".
    TestScene(std::unique_ptr<engine::GraphicsDevice> device, std::string graphicsFolder);
    ~TestScene() override;

    /// Loads the pictures and fonts, then builds the scene in the next frame's callbacks and
    /// calls `ready` there, so that the frame being drawn is the scene's first. A file that
    /// fails to load is told on the console, and the scene is built without it.
    void start(std::function<void()> ready);

    /// The centre of the piece that follows a drag, on the stage.
    engine::Point pieceCentre() const;

    void frame() override;

private:
    void build();
    void addShapes(engine::DisplayObjectContainer& layer);
    void addFilters(engine::DisplayObjectContainer& layer);
    void addTexts(engine::DisplayObjectContainer& layer);
    void addControls(engine::DisplayObjectContainer& layer);
    void addTweens(engine::DisplayObjectContainer& layer);
    void addAnimations(engine::DisplayObjectContainer& layer);
    void addClip();
    void addPiece(engine::DisplayObjectContainer& layer);
    void showCursor();

    engine::Random _random;
    engine::FontLibrary _fonts;
    engine::Tweener _tweener;
    engine::RigClock _rigClock;
    std::string _graphicsFolder;
    std::unique_ptr<engine::LoadQueue> _loads;
    engine::TextureAtlas _atlas;
    /// The rig's player reads its data from here for as long as the scene lives.
    std::optional<engine::RigLibrary> _rigs;
    engine::Weak<engine::DisplayObject> _piece;
    std::function<void()> _ready;
    int _pendingParts = 0;
    bool _isHandShown = false;
};

} // namespace testscene
