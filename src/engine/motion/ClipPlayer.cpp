#include "engine/motion/ClipPlayer.h"

#include <algorithm>

namespace engine {
namespace {

/// Frame times add up inexactly, and a frame that is due is shown.
constexpr double TIME_TOLERANCE = 1e-9;

} // namespace

ClipPlayer::ClipPlayer(const ClipLibrary& library, const ClipData& clip)
    : ClipPlayer(library, clip, nullptr) {}

ClipPlayer::ClipPlayer(const ClipLibrary& library, const ClipData& clip,
                       std::map<std::string, std::string, std::less<>>* texts)
    : _library(library), _clip(clip), _texts(texts ? texts : &_ownTexts) {
    createChildren();
}

ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::createChildren() {
    for (std::size_t i = 0; i < _clip.layers.size(); ++i) {
        const ClipLayer& layer = _clip.layers[i];
        if (layer.kind == ClipLayerKind::Clip) {
            auto child = std::unique_ptr<ClipPlayer>(
                new ClipPlayer(_library, *_library.clip(layer.clip), _texts));
            child->_playing = layer.playing;
            _children[i] = std::move(child);
        }
    }
}

void ClipPlayer::gotoAndStop(int frame) {
    _frame = std::clamp(frame, 0, _clip.frameCount - 1);
    _sinceFrame = 0;
    _playing = false;
}

void ClipPlayer::gotoAndPlay(int frame) {
    gotoAndStop(frame);
    _playing = true;
}

bool ClipPlayer::gotoAndStop(std::string_view label) {
    const auto frame = _clip.labelFrame(label);
    if (frame) {
        gotoAndStop(*frame);
    }
    return frame.has_value();
}

bool ClipPlayer::gotoAndPlay(std::string_view label) {
    const auto frame = _clip.labelFrame(label);
    if (frame) {
        gotoAndPlay(*frame);
    }
    return frame.has_value();
}

void ClipPlayer::advance(double seconds) {
    for (auto& [index, child] : _children) {
        if (shows(_clip.layers[index])) {
            child->advance(seconds);
        }
    }
    if (!_playing) {
        _sinceFrame = 0;
        return;
    }
    const double frameTime = 1 / _clip.frameRate;
    _sinceFrame += seconds;
    while (_playing && _sinceFrame >= frameTime - TIME_TOLERANCE) {
        _sinceFrame -= frameTime;
        nextFrame();
    }
}

void ClipPlayer::nextFrame() {
    const int last = _clip.frameCount - 1;
    if (_frame == last) {
        if (!_clip.loops) {
            _playing = false;
            return;
        }
        _frame = 0;
    } else {
        ++_frame;
    }
    if (_clip.stopsAt(_frame)) {
        _playing = false;
    }
    if (_frame == last) {
        _playing = _playing && _clip.loops;
        if (_onEnd) {
            const auto onEnd = _onEnd;
            onEnd();
        }
    }
}

void ClipPlayer::setText(std::string_view slot, std::string text) {
    (*_texts)[std::string(slot)] = std::move(text);
}

std::string_view ClipPlayer::text(std::string_view slot) const {
    const auto found = _texts->find(slot);
    return found != _texts->end() ? std::string_view(found->second) : std::string_view();
}

ClipPlayer* ClipPlayer::child(std::string_view layerName) {
    ClipPlayer* found = nullptr;
    for (auto& [index, child] : _children) {
        const ClipLayer& layer = _clip.layers[index];
        if (layer.name != layerName) {
            continue;
        }
        if (shows(layer)) {
            return child.get();
        }
        found = found != nullptr ? found : child.get();
    }
    return found;
}

bool ClipPlayer::shows(const ClipLayer& layer) const {
    return _frame >= layer.firstFrame && (layer.lastFrame < 0 || _frame <= layer.lastFrame);
}

double ClipPlayer::valueOf(const ClipLayer& layer, ClipProperty property) const {
    const auto index = static_cast<std::size_t>(property);
    return sampleKeys(layer.keys[index], _frame, layer.rest[index]);
}

std::vector<ClipItem> ClipPlayer::items() const {
    std::vector<ClipItem> items;
    collect(items, Matrix{}, 1, 0);
    return items;
}

void ClipPlayer::collect(std::vector<ClipItem>& items, const Matrix& placement, double alpha,
                         int depth) const {
    for (std::size_t i = 0; i < _clip.layers.size(); ++i) {
        const ClipLayer& layer = _clip.layers[i];
        if (!shows(layer)) {
            continue;
        }
        const Matrix world =
            Matrix::of({valueOf(layer, ClipProperty::X), valueOf(layer, ClipProperty::Y)},
                       valueOf(layer, ClipProperty::Rotation), valueOf(layer, ClipProperty::ScaleX),
                       valueOf(layer, ClipProperty::ScaleY))
                .then(placement);
        const double layerAlpha = alpha * valueOf(layer, ClipProperty::Alpha);
        if (layer.kind == ClipLayerKind::Clip) {
            _children.at(i)->collect(items, world, layerAlpha, depth + 1);
            continue;
        }
        ClipItem& item = items.emplace_back(ClipItem{&layer, world, layerAlpha});
        item.tint[0] = valueOf(layer, ClipProperty::Red);
        item.tint[1] = valueOf(layer, ClipProperty::Green);
        item.tint[2] = valueOf(layer, ClipProperty::Blue);
        item.depth = depth;
        const std::string_view filled = text(layer.textSlot);
        item.text = layer.textSlot.empty() || !_texts->contains(layer.textSlot)
                        ? std::string_view(layer.text)
                        : filled;
    }
}

std::optional<std::string_view> ClipPlayer::buttonAt(Point point) const {
    const std::vector<ClipItem> shown = items();
    for (auto item = shown.rbegin(); item != shown.rend(); ++item) {
        const ClipLayer& layer = *item->layer;
        const Point local = item->world.inverted().apply(point);
        if (layer.kind == ClipLayerKind::Button &&
            Rectangle{0, 0, layer.width, layer.height}.contains(local)) {
            return layer.name;
        }
    }
    return std::nullopt;
}

} // namespace engine
