/*
 * Draws the items that a clip player lists for the present frame and turns touches on its buttons
 * into actions. The clock advances the player; `render` then places each item by its matrix and
 * hands it to the drawing method for its kind. Textures and text objects are made when first drawn
 * and kept by layer, in maps that the const drawing methods fill. Disposal stops the clock before
 * it drops them.
 */
#include "engine/scene/ClipView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/scene/ClipTextFields.h"
#include "engine/scene/TouchEvent.h"

namespace engine {

namespace {

/// The side of the disc from which ellipses are scaled: enough for a smooth edge at full frame.
constexpr int DISC_SIZE = 128;

Matrix matrixOf(const Affine& affine) {
    return {affine.a, affine.b, affine.c, affine.d, affine.tx, affine.ty};
}

// Scales each channel by its own factor, with the result held to 0..255: 0x80 by 1.5 gives 192,
// and by 3 gives 255 rather than spilling into the next channel.
Color tinted(Color color, const double (&tint)[3]) {
    const auto channel = [&](int shift, double factor) {
        const double value = static_cast<double>((color >> shift) & 0xff) * factor;
        return static_cast<Color>(std::lround(std::clamp(value, 0.0, 255.0))) << shift;
    };
    return channel(16, tint[0]) | channel(8, tint[1]) | channel(0, tint[2]);
}

/// A white disc with a soft edge, premultiplied, shared by every ellipse.
const Texture& disc() {
    static const Texture texture = [] {
        Bitmap pixels(DISC_SIZE, DISC_SIZE);
        const double radius = DISC_SIZE / 2.0;
        for (int y = 0; y < DISC_SIZE; ++y) {
            for (int x = 0; x < DISC_SIZE; ++x) {
                // Measured from the pixel's centre, so coverage falls from 1 to 0 over the last
                // pixel of the radius. At x 0, y 64 the distance is about 63.5, the coverage 0.5
                // and the value 127.
                const double distance = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
                const double coverage = std::clamp(radius - distance, 0.0, 1.0);
                const auto value = static_cast<std::uint8_t>(std::lround(coverage * 255));
                std::uint8_t* pixel = pixels.at(x, y);
                std::fill(pixel, pixel + 4, value);
            }
        }
        return Texture::fromBitmap(std::move(pixels));
    }();
    return texture;
}

} // namespace

// The player is built from `*_library`, so `_library` has to stay declared before `_player`.
ClipView::ClipView(std::shared_ptr<const ClipLibrary> library, const ClipData& clip,
                   TextureLookup textures)
    : _library(std::move(library)),
      _player(*_library, clip),
      _textures(std::move(textures)),
      _textMaker(std::make_shared<ClipTextFields>()) {}

void ClipView::onCreate() {
    DisplayObject::onCreate();
    _player.setOnEnd([this] {
        if (!isDisposed()) {
            dispatch(Event::COMPLETE);
        }
    });
    _ticking =
        Clock::current().animate({this, [this](double seconds) { _player.advance(seconds); }});
    listen(this, TouchEvent::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
}

void ClipView::onDispose() {
    _ticking.cancel();
    _player.setOnEnd(nullptr);
    _buttons.clear();
    // The text objects are never added as children, so the view disposes of them itself.
    for (auto& [key, text] : _texts) {
        text.dispose();
    }
    _texts.clear();
    _found.clear();
    DisplayObject::onDispose();
}

void ClipView::stopAll() {
    // A stack of players stands in for recursion; layers for which the player has no child are
    // passed over.
    std::vector<ClipPlayer*> players{&_player};
    while (!players.empty()) {
        ClipPlayer* player = players.back();
        players.pop_back();
        player->stop();
        for (const ClipLayer& layer : player->clip().layers) {
            if (ClipPlayer* nested =
                    layer.kind == ClipLayerKind::Clip ? player->child(layer.name) : nullptr) {
                players.push_back(nested);
            }
        }
    }
}

void ClipView::setTextMaker(std::shared_ptr<ClipTextMaker> maker) {
    // Texts of the old maker are dropped, so the next draw asks the new one for them.
    for (auto& [key, text] : _texts) {
        text.dispose();
    }
    _texts.clear();
    _textMaker = std::move(maker);
}

void ClipView::onButton(std::string_view name, Callback<> action) {
    _buttons.insert_or_assign(std::string(name), std::move(action));
    setUseHandCursor(true);
}

DisplayObject* ClipView::hitTest(Point local) {
    if (!visible() || !touchable() || isDisposed()) {
        return nullptr;
    }
    // Any button counts, wired or not; elsewhere the view is not hit.
    return buttonAt(local) ? this : nullptr;
}

void ClipView::onTouch(const TouchEvent& event) {
    if (const Touch* began = event.getTouch(this, TouchPhase::Began)) {
        const auto button = buttonAt(began->getLocation(*this));
        // The name is copied, since `buttonAt` returns only a view of it. A touch that begins off
        // the buttons clears the last press.
        _pressed = button ? std::optional<std::string>(*button) : std::nullopt;
        return;
    }
    const Touch* ended = event.getTouch(this, TouchPhase::Ended);
    if (!ended || !_pressed) {
        return;
    }
    // The press is cleared before anything runs, so it can trigger one action at most.
    const std::string pressed = *std::exchange(_pressed, std::nullopt);
    const auto button = buttonAt(ended->getLocation(*this));
    const auto wired = _buttons.find(pressed);
    // Releasing over another button, or over none, runs nothing.
    if (button == pressed && wired != _buttons.end()) {
        // The action may rewire or dispose of the view.
        const Callback<> action = wired->second;
        action();
    }
}

void ClipView::render(Painter& painter) const {
    const Matrix outer = painter.state().matrix;
    // A layer can occur several times in one frame, through a nested clip placed twice for
    // example. Its drawn occurrences are numbered 0, 1 and so on, so that each has its own text
    // object.
    std::map<const ClipLayer*, int> occurrences;
    for (const ClipItem& item : _player.items()) {
        if (item.alpha <= 0) {
            continue;
        }
        // Each item starts again from `outer`; building on the matrix of the item before would add
        // up their placements.
        painter.state().matrix = matrixOf(item.world).then(outer);
        drawItem(painter, item, occurrences[item.layer]++);
    }
    painter.state().matrix = outer;
}

void ClipView::drawItem(Painter& painter, const ClipItem& item, int occurrence) const {
    switch (item.layer->kind) {
    case ClipLayerKind::Image:
        drawImage(painter, item);
        break;
    case ClipLayerKind::Shape:
        drawShape(painter, item);
        break;
    case ClipLayerKind::Text:
        drawText(painter, item, occurrence);
        break;
    // Buttons are touch areas only, and a clip layer paints nothing itself.
    case ClipLayerKind::Button:
    case ClipLayerKind::Clip:
        break;
    }
}

void ClipView::drawImage(Painter& painter, const ClipItem& item) const {
    const Texture& texture = textureOf(*item.layer);
    if (!texture) {
        return;
    }
    const Rectangle drawn = texture.drawnBounds();
    // The full size is centred, not the drawn part: with a width of 100 and `drawn.x` of 10, the
    // quad starts at -40.
    const Rectangle bounds{drawn.x - texture.width() / 2, drawn.y - texture.height() / 2,
                           drawn.width, drawn.height};
    const Color color = tinted(0xffffff, item.tint);
    painter.drawQuad(texture.picture().get(), bounds, texture.uv(), {color, color, color, color},
                     {item.alpha, item.alpha, item.alpha, item.alpha});
}

void ClipView::drawShape(Painter& painter, const ClipItem& item) const {
    const ClipLayer& layer = *item.layer;
    const Rectangle bounds{0, 0, layer.width, layer.height};
    const Color color = tinted(layer.color, item.tint);
    const std::array<Color, 4> colors{color, color, color, color};
    const std::array<double, 4> alphas{item.alpha, item.alpha, item.alpha, item.alpha};
    if (layer.ellipse) {
        // Stretching the shared disc over the layer's box makes the ellipse.
        painter.drawQuad(disc().picture().get(), bounds, disc().uv(), colors, alphas);
    } else {
        painter.drawQuad(nullptr, bounds, {}, colors, alphas);
    }
}

void ClipView::drawText(Painter& painter, const ClipItem& item, int occurrence) const {
    if (!_textMaker) {
        return;
    }
    // The lookup adds an empty entry when there is none, so a maker that returned nothing is asked
    // again at the next draw.
    Ref<DisplayObject>& text = _texts[{item.layer, occurrence}];
    if (!text) {
        text = _textMaker->makeText(*item.layer);
    }
    if (!text) {
        return;
    }
    _textMaker->setText(*text, item.text);
    text->setAlpha(item.alpha);
    // `render` has already put the item's placement into the painter's state, so the text adds
    // none of its own.
    text->paintWith(painter, Matrix{});
}

const Texture& ClipView::textureOf(const ClipLayer& layer) const {
    auto found = _found.find(&layer);
    if (found == _found.end()) {
        // An empty texture is kept too, so a name that isn't found is looked up once per layer.
        // Map entries stay in place, which keeps the returned reference valid as others are added.
        found = _found.emplace(&layer, _textures ? _textures(layer.texture) : Texture()).first;
    }
    return found->second;
}

Rectangle ClipView::localBounds() const {
    // The clip's stage size, whatever the present frame draws inside or beyond it.
    return {0, 0, clipWidth(), clipHeight()};
}

} // namespace engine
