/*
 * Keeps two grids of the level's shape, one of layer counts and one of sprites, and wears both
 * down as pieces are cleared. Score events reach the layer through onCleared(), which lowers the
 * count and has the cell's sprite play its splash. The count changes at once while the sprite's
 * pictures follow later, so layersAt() answers from the counts and does not wait for a clip.
 */
#include "fendle/view/game/JellyLayer.h"

#include <utility>

#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/view/game/Serializer.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr double JELLY_FPS = 24;
constexpr engine::Point JELLY_OFFSET{0, 3};
constexpr double GONE_AFTER = 0.5;

bool levelPlayed() {
    return Context::hasInstance() && Context::container().has<GameModel>() &&
           Context::gameModel().playing();
}

} // namespace

Jelly::Jelly(JellyLayer* container, int row, int column, std::string_view type)
    : _row(row), _column(column), _container(container) {
    setTouchable(false);
    setType(type);
}

void Jelly::onCreate() {
    setX(_column * Gem::GEM_SLOT_SIZE.x);
    setY(_row * Gem::GEM_SLOT_SIZE.y);
    if (_container != nullptr) {
        _container->addChild(this);
    }
}

void Jelly::setType(std::string_view type) {
    _type = type;
    if (_jelly != nullptr) {
        _jelly->removeFromParent(true);
        _jelly = nullptr;
    }
    _jelly = GemArt::clip(_type + "-splash", JELLY_FPS);
    if (_jelly != nullptr) {
        _jelly->setPivotX(_jelly->width() / 2);
        _jelly->setPivotY(_jelly->height() / 2);
        _jelly->setX(Gem::GEM_SLOT_SIZE.x / 2 + JELLY_OFFSET.x);
        _jelly->setY(Gem::GEM_SLOT_SIZE.y / 2 + JELLY_OFFSET.y);
        addChild(_jelly.get());
    }
}

// The splash of the upper layer may finish after the lower layer has gone too; the check of
// _removed keeps a cleared jelly from getting a new picture.
void Jelly::changeTypePending(const std::string& type) {
    if (!_removed) {
        setType(type);
    }
}

void Jelly::clear() {
    if (_removed) {
        return;
    }
    GemArt::playSound("jelly");
    // Taking the clip out of _jelly marks the splash as under way. A second clear() during it
    // finds no clip and removes the sprite at once, which is what a smash on double jelly does
    // with its two calls in a row.
    engine::Ref<engine::MovieClip> playing = std::exchange(_jelly, nullptr);
    if (_type == DOUBLE_JELLY_TYPE) {
        _type = JELLY_TYPE;
        if (playing == nullptr) {
            setType(JELLY_TYPE);
            return;
        }
        engine::MovieClip* played = playing.get();
        // setType() can no longer reach this clip through _jelly, so the handler takes it off
        // itself before the single jelly is drawn.
        played->addEventListener(engine::Event::COMPLETE, this, [this, played] {
            played->removeFromParent(true);
            changeTypePending(std::string(JELLY_TYPE));
        });
        played->setCurrentFrame(0);
        played->play();
        return;
    }
    _removed = true;
    if (playing == nullptr) {
        removeFromParent(true);
        return;
    }
    playing->setCurrentFrame(0);
    playing->play();
    after(GONE_AFTER, [this] { removeFromParent(true); });
}

engine::Point Jelly::pos() const {
    return localToGlobal({0, 0});
}

JellyLayer::JellyLayer(const LevelVO& level) : _levelData(level.layout) {
    setTouchable(false);
}

void JellyLayer::onCreate() {
    for (int row = 0; row < static_cast<int>(_levelData.size()); ++row) {
        _matrix.emplace_back(_levelData[row].size());
        _dataMatrix.emplace_back(_levelData[row].size(), 0);
        for (int column = 0; column < static_cast<int>(_levelData[row].size()); ++column) {
            const SlotVO& slot = _levelData[row][column];
            const bool twice = slot.has(Serializer::DOUBLE_JELLY);
            if (twice || slot.has(Serializer::JELLY)) {
                _dataMatrix[row][column] = twice ? 2 : 1;
                _matrix[row][column] = engine::make<Jelly>(
                    this, row, column, twice ? Jelly::DOUBLE_JELLY_TYPE : Jelly::JELLY_TYPE);
            }
        }
    }
    if (Context::hasInstance()) {
        engine::EventDispatcher* app = Context::dispatcher();
        for (const auto& type :
             {ScoreEvent::DESTROY_GEM, ScoreEvent::COMPACT_GEM, ScoreEvent::REMOVE_MOVES_BOMB}) {
            listen(app, type, [this](const ScoreEvent& event) { onCleared(event); });
        }
    }
}

int JellyLayer::layersAt(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(_dataMatrix.size()) || column < 0 ||
        column >= static_cast<int>(_dataMatrix[row].size())) {
        return 0;
    }
    return _dataMatrix[row][column];
}

void JellyLayer::onCleared(const ScoreEvent& event) {
    if (!levelPlayed() || layersAt(event.row, event.column) == 0) {
        return;
    }
    clearOnce(event.row, event.column);
    if (event.smash) {
        clearOnce(event.row, event.column);
    }
}

// Needs a cell inside the grid, which onCleared() has checked through layersAt(). A smash on a
// cell with one layer calls this twice, and the zero test ends the second call before a second
// announcement.
void JellyLayer::clearOnce(int row, int column) {
    int& left = _dataMatrix[row][column];
    if (left == 0) {
        return;
    }
    const engine::Ref<Jelly>& jelly = _matrix[row][column];
    // The announcement comes before clear(), because a jelly without a clip leaves its parent
    // there and pos() needs its place on the stage.
    if (left == 1 && Context::hasInstance()) {
        Context::dispatcher()->dispatch(ScoreEvent::REMOVE_JELLY,
                                        {.pos = jelly != nullptr ? jelly->pos() : engine::Point{}});
    }
    if (jelly != nullptr) {
        jelly->clear();
    }
    --left;
}

void JellyLayer::onDispose() {
    _matrix.clear();
    Sprite::onDispose();
}

} // namespace fendle
