/*
 * Loads the fonts and one atlas side by side, builds the stage once both have ended, and then lets
 * a piece follow drags while the page is told about the cursor. start sets this going and calls
 * back when the scene stands; each load reports to a shared count, whether it succeeded or not.
 */
#include "TestScene.h"

#include "engine/base/Console.h"
#include "engine/host/Host.h"
#include "engine/render/Picture.h"
#include "engine/scene/AtlasDescription.h"
#include "engine/scene/ClipOverlay.h"
#include "engine/scene/Quad.h"
#include "engine/scene/TouchEvent.h"
#include "engine/text/FontFiles.h"

namespace testscene {
namespace {

using engine::make;

/// The seed of the scene's chance, so that particles fall alike on every run.
constexpr std::uint64_t SEED = 20261229;
constexpr engine::Color BOARD = 0x563d92;

std::vector<engine::FontFile> sceneFonts() {
    return {
        {"/assets/fonts/MergePro-Regular.ttf", {"Merge Pro"}, engine::FontLibrary::REGULAR},
        {"/assets/fonts/MergePro-Bold.ttf",
         {"Merge Pro", "Merge Pro Bold"},
         engine::FontLibrary::BOLD},
    };
}

} // namespace

TestScene::TestScene(std::unique_ptr<engine::GraphicsDevice> device, std::string graphicsFolder)
    : SceneApp(std::move(device), WIDTH, HEIGHT),
      _random(SEED),
      _graphicsFolder(std::move(graphicsFolder)) {
    stage().setColor(BOARD);
}

TestScene::~TestScene() {
    // The stage's objects go before the clocks and the fonts they were made with.
    stage().dispose();
}

void TestScene::start(std::function<void()> ready) {
    _ready = std::move(ready);
    // Set before either load begins, so that the first part to end cannot bring the count to zero
    // while the other is still to start.
    _pendingParts = 2;
    auto partIn = [this] {
        if (--_pendingParts == 0) {
            // Built inside a frame, so that on every host the scene's first frame is a whole
            // frame long however the loads came in.
            afterFrames(1, [this] {
                build();
                _ready();
            });
        }
    };
    engine::loadFonts(*this, engine::Host::current().files(), _fonts, sceneFonts(),
                      [partIn](const engine::Status& status) {
                          // A failure is only logged and the part still counts as in; otherwise
                          // the count would stay above zero and the scene would never be built.
                          if (!status) {
                              engine::Console::log("test scene fonts: " + status.failure().message);
                          }
                          partIn();
                      });
    // Kept as a member because the callback reads the items long after start has returned.
    _loads = std::make_unique<engine::LoadQueue>();
    // The slash is added here, so the folder comes without one: "/assets/graphics/web" gives
    // "/assets/graphics/web/common.xml".
    const std::size_t description =
        _loads->enqueue(_graphicsFolder + "/common.xml", engine::LoadKind::Bytes);
    const std::size_t picture =
        _loads->enqueue(_graphicsFolder + "/common.png", engine::LoadKind::Picture);
    _loads->load({this, [this, description, picture, partIn](double progress) {
                      // The callback also comes for partial progress, such as 0.5 after one of the
                      // two items, when the other cannot be read yet.
                      if (progress < 1) {
                          return;
                      }
                      const auto& xml = _loads->item(description);
                      const auto& png = _loads->item(picture);
                      auto reading = engine::readAtlasDescription(xml.bytes);
                      // The atlas needs both files and a readable description; if one is lacking,
                      // _atlas keeps its empty initial state.
                      if (xml.isOk() && png.isOk() && reading.atlas) {
                          _atlas = engine::TextureAtlas::fromBitmap(png.picture, *reading.atlas);
                      } else {
                          engine::Console::log("test scene atlas: " + reading.error);
                      }
                      partIn();
                  }});
}

void TestScene::build() {
    auto layer = make<engine::Sprite>();
    stage().addChild(layer);
    addShapes(*layer);
    addFilters(*layer);
    addTexts(*layer);
    addControls(*layer);
    addTweens(*layer);
    addAnimations(*layer);
    addPiece(*layer);
    addClip();
}

void TestScene::addPiece(engine::DisplayObjectContainer& layer) {
    auto piece = make<engine::Quad>(PIECE_SIDE, PIECE_SIDE, PIECE_COLOR);
    // With the pivot in the middle, the position is the centre, which pieceCentre relies on. A
    // side of 56 puts the top left corner 28 left of and above PIECE_START.
    piece->setPivot(PIECE_SIDE / 2, PIECE_SIDE / 2);
    piece->setPosition(PIECE_START.x, PIECE_START.y);
    engine::DisplayObject* moved = piece.get();
    listen(piece.get(), engine::TouchEvent::TOUCH, [moved](const engine::TouchEvent& event) {
        const engine::Touch* touch = event.getTouch(moved, engine::TouchPhase::Moved);
        if (touch == nullptr) {
            return;
        }
        // Moving by the step keeps the grabbed spot under the finger: a touch going from 300 to
        // 320 shifts the piece by 20, wherever it was held. The global step serves as a local one
        // as long as the layer is neither scaled nor turned.
        const engine::Point step = touch->globalPosition - touch->previousGlobalPosition;
        moved->setPosition(moved->x() + step.x, moved->y() + step.y);
    });
    _piece = piece;
    layer.addChild(piece);
}

// Before build, or once the piece is gone, the weak reference is empty and the starting point is
// given instead.
engine::Point TestScene::pieceCentre() const {
    const engine::DisplayObject* piece = _piece.get();
    return piece ? engine::Point{piece->x(), piece->y()} : PIECE_START;
}

void TestScene::frame() {
    SceneApp::frame();
    showCursor();
}

void TestScene::showCursor() {
    const bool isHand = stage().cursor() == engine::Cursor::Hand;
    // The page is called only when the state changes, not on every frame. As the flag starts as
    // false, nothing is sent until the hand first appears.
    if (isHand != _isHandShown) {
        _isHandShown = isHand;
        engine::Host::current().page().call("handCursor", {isHand ? "true" : "false"});
    }
}

} // namespace testscene
