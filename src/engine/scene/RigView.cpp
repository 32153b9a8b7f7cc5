/*
 * Draws the pose that a `RigPlayer` holds and passes its events on to the view's listeners. The
 * shared clock holds the player from creation to disposal, and `render` and `localBounds` both
 * read its pose through `eachDrawn`, so what is measured is what is drawn. Textures are looked up
 * on first use and kept by attachment until disposal.
 */
#include "engine/scene/RigView.h"

#include "engine/render/Painter.h"

namespace engine {

namespace {

/// Textures are drawn as they are.
constexpr std::array<Color, 4> WHITE{0xffffff, 0xffffff, 0xffffff, 0xffffff};

Matrix matrixOf(const Affine& affine) {
    return {affine.a, affine.b, affine.c, affine.d, affine.tx, affine.ty};
}

/// The texture's art, centred on the origin.
Rectangle centredBounds(const Texture& texture) {
    const Rectangle drawn = texture.drawnBounds();
    // Art of 100 by 60 whose drawn part is 40 by 20 at (10, 5) gives (-40, -25, 40, 20), so a
    // trimmed texture keeps its place about the whole art's centre.
    return {drawn.x - texture.width() / 2, drawn.y - texture.height() / 2, drawn.width,
            drawn.height};
}

} // namespace

RigView::RigView(std::unique_ptr<RigPlayer> player, TextureLookup textures, RigClock& clock)
    : _textures(std::move(textures)),
      _player(std::move(player)),
      _clock(clock),
      _clockLifetime(clock.lifetime()) {}

void RigView::onCreate() {
    DisplayObject::onCreate();
    _player->setOnEvent([this](const RigEvent& event) { tell(event); });
    _clock.add(this, *_player);
}

void RigView::onDispose() {
    // A rig may outlive the clock at the end of a program.
    if (_clockLifetime.isAlive()) {
        _clock.remove(*_player);
    }
    _player->setOnEvent(nullptr);
    _found.clear();
    DisplayObject::onDispose();
}

bool RigView::play(std::string_view animation, bool loops) {
    return _player->play(animation, loops);
}

void RigView::tell(const RigEvent& event) {
    if (isDisposed()) {
        return;
    }
    const RigViewEvent payload{.name = event.name, .depth = event.depth};
    switch (event.kind) {
    case RigEventKind::Named:
        dispatch(EVENT, payload);
        break;
    case RigEventKind::Loop:
        // Loops and completions of nested rigs stay silent, while named events pass from any
        // depth.
        if (event.depth == 0) {
            dispatch(LOOP, payload);
        }
        break;
    case RigEventKind::Complete:
        if (event.depth == 0) {
            dispatch(COMPLETE, payload);
        }
        break;
    }
}

const Texture& RigView::textureOf(const AttachmentData& attachment) const {
    auto found = _found.find(&attachment);
    if (found == _found.end()) {
        // An empty result is kept too, so the lookup is not repeated for it. Map entries stay put
        // as others are added, which keeps returned references valid.
        found = _found.emplace(&attachment, _textures ? _textures(attachment.texture) : Texture())
                    .first;
    }
    return found->second;
}

template <class Visit>
void RigView::eachDrawn(Visit visit) const {
    for (const SlotPose& pose : _player->pose()) {
        const Texture& texture = textureOf(*pose.attachment);
        if (texture && pose.alpha > 0) {
            visit(pose, texture);
        }
    }
}

void RigView::render(Painter& painter) const {
    // A copy, since each slot overwrites the state's matrix and must start from the outer one, not
    // from the slot before.
    const Matrix outer = painter.state().matrix;
    eachDrawn([&](const SlotPose& pose, const Texture& texture) {
        painter.state().matrix = matrixOf(pose.world).then(outer);
        const double alpha = pose.alpha;
        painter.drawQuad(texture.picture().get(), centredBounds(texture), texture.uv(), WHITE,
                         {alpha, alpha, alpha, alpha});
    });
    painter.state().matrix = outer;
}

Rectangle RigView::localBounds() const {
    Rectangle bounds;
    bool first = true;
    eachDrawn([&](const SlotPose& pose, const Texture& texture) {
        const Rectangle box = matrixOf(pose.world).apply(centredBounds(texture));
        // The first box replaces the default rectangle, which thus plays no part in the union.
        bounds = first ? box : bounds.united(box);
        first = false;
    });
    return bounds;
}

} // namespace engine
