/*
 * Runs the magician's colour cycle: _nextColor is drawn one turn ahead and shown by the glasses,
 * then taken at the next change. changeColor plays the transform effect and leaves the change to
 * its completion. The glasses are a child apart from the skin, so each new skin needs them raised
 * again.
 */
#include "fendle/view/game/gems/Magician.h"

#include "engine/base/Random.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point GLASSES_OFFSET{0, -3};
constexpr engine::Point TRANSFORM_OFFSET{0, -1};

} // namespace

Magician::Magician(int color, Board* container, int row, int column)
    : Gem(color, container, row, column, MAGICIAN_TYPE) {}

void Magician::onCreate() {
    Gem::onCreate();
    // No colour has been announced yet, so this first call keeps the given colour and just draws
    // the next one.
    changeColorPending();
}

void Magician::setType(std::string_view type) {
    Gem::setType(type);
    showGlasses();
}

void Magician::setSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    Gem::setSelected(selected);
    // Selecting may put a new skin over the glasses, so they are brought back on top.
    showGlasses();
}

void Magician::changeColorPending() {
    if (_removed) {
        return;
    }
    if (_nextColor != 0) {
        setColor(_nextColor);
    }
    // The level in play is this board's level.
    const std::vector<int>& colors = _container->levelVO().colors;
    if (colors.empty()) {
        return;
    }
    // Picks evenly from the level's colours: with three of them, a draw of 0.5 gives 1.5 and so
    // index 1. The same colour may come up again.
    const auto index =
        static_cast<std::size_t>(engine::Random::next() * static_cast<double>(colors.size()));
    _nextColor = colors[index];
    if (engine::Texture glass = GemArt::texture("gems/glass" + std::to_string(_nextColor))) {
        if (_glasses != nullptr) {
            _glasses->removeFromParent(true);
        }
        _glasses = engine::make<engine::Image>(glass);
        showGlasses();
    }
}

void Magician::showGlasses() {
    if (_glasses == nullptr) {
        return;
    }
    addChild(_glasses.get());
    centreInSlot(*_glasses, GLASSES_OFFSET);
    raiseTopParts();
}

void Magician::changeColor() {
    if (_removed) {
        return;
    }
    if (_transformEffect != nullptr) {
        _transformEffect->removeFromParent(true);
        _transformEffect = nullptr;
    }
    _transformEffect =
        GemArt::clipOf(GemArt::texturesStartingWith("gems/magician-transfrom_"), _gemFPS);
    // Without the effect the colour changes at once, so the cycle does not depend on art.
    if (_transformEffect == nullptr) {
        changeColorPending();
        return;
    }
    playOnce(_transformEffect, TRANSFORM_OFFSET, [this] {
        _transformEffect = nullptr;
        changeColorPending();
    });
}

void Magician::remove(bool quiet) {
    if (_transformEffect != nullptr) {
        _transformEffect->setVisible(false);
    }
    // The base call replaces the skin alone, and the glasses would otherwise hang over the splash.
    if (_glasses != nullptr) {
        _glasses->setVisible(false);
    }
    Gem::remove(quiet);
}

void Magician::onDispose() {
    _removed = true;
    _transformEffect = nullptr;
    _glasses = nullptr;
    Gem::onDispose();
}

} // namespace fendle
