#include "fendle/view/components/FriendList.h"

#include <algorithm>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/TimerUtil.h"
#include "fendle/Context.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view THUMB = "panels/scrollerPointer";
/// The layout value that cuts the thumb: its top cap and its stretching middle.
constexpr std::string_view THUMB_CUT = "ScrollBarPointer.cut";
/// How long the floating thumb of mobile stays after the list stops.
constexpr double THUMB_LINGER = 0.6;
/// The gap between the floating thumb and the list's right edge.
constexpr double THUMB_MARGIN = 3;

} // namespace

FriendList::FriendList(const std::string& branch, const std::string& scroller,
                       const std::string& group, engine::Ref<core::Group> rows)
    : _rows(std::move(rows)) {
    const engine::Rectangle view = core::LayoutManager::askRectangle(Value(branch + "." + scroller))
                                       .value_or(engine::Rectangle{});
    _scroller = engine::make<engine::ScrollContainer>(view.width, view.height);
    _scroller->setPosition(view.x, view.y);
    _scroller->setAxes(engine::ScrollContainer::Axes::Vertical);
    _rows->setPosition(core::LayoutManager::ask(branch + "." + group + ".x").asNumber() - view.x,
                       core::LayoutManager::ask(branch + "." + group + ".y").asNumber() - view.y);
    _scroller->content()->addChild(_rows);
    addChild(_scroller);
    makeThumb();
    listen(_scroller.get(), engine::Event::CHANGE, [this] { placeThumb(); });
}

void FriendList::makeThumb() {
    const engine::Texture texture = Context::assetsManager().getTexture(THUMB);
    const Value cut = core::LayoutManager::ask(THUMB_CUT);
    _thumb = engine::make<engine::SliceImage>(
        texture, engine::Rectangle{0, cut[0].asNumber(), texture.width(), cut[1].asNumber()});
    _thumb->setTouchable(false);
    _thumb->setVisible(false);
    addChild(_thumb);
}

void FriendList::clear() {
    while (_rows->numChildren() > 0) {
        _rows->removeChildAt(_rows->numChildren() - 1);
    }
}

void FriendList::add(engine::DisplayObject* row) {
    _rows->addChild(row);
}

bool FriendList::canScroll() const {
    return _scroller->maxScrollPosition().y > 0;
}

void FriendList::refresh() {
    _rows->layOut();
    _scroller->scrollTo(_scroller->scrollPosition());
    placeThumb();
    if (_track) {
        core::TimerUtil::cancelCall(_trackCall);
        _trackCall = core::TimerUtil::callLater({this, [this] { showTrack(); }});
    }
}

void FriendList::setTrack(engine::DisplayObject* track, std::function<bool()> allowed) {
    _track = track;
    _trackAllowed = std::move(allowed);
    if (track != nullptr) {
        track->setVisible(false);
    }
}

void FriendList::showTrack() {
    _trackCall = 0;
    if (engine::DisplayObject* track = _track.get()) {
        track->setVisible(canScroll() && (!_trackAllowed || _trackAllowed()));
    }
    placeThumb();
}

void FriendList::placeThumb() {
    const engine::Point view = _scroller->viewSize();
    const double range = _scroller->maxScrollPosition().y;
    if (range <= 0) {
        _thumb->setVisible(false);
        return;
    }
    const double length = std::max(view.y * view.y / (view.y + range), view.y / 6);
    _thumb->setHeight(length);
    const double share = std::clamp(_scroller->scrollPosition().y / range, 0.0, 1.0);
    _thumb->setY(_scroller->y() + (view.y - length) * share);
    const engine::DisplayObject* track = _track.get();
    if (track != nullptr) {
        // The web's thumb stands in its track, and stays while the list can scroll.
        _thumb->setX(track->x() + (track->width() - _thumb->width()) / 2);
        _thumb->setVisible(track->visible());
        return;
    }
    _thumb->setX(_scroller->x() + view.x - _thumb->width() - THUMB_MARGIN);
    _thumb->setVisible(_scroller->isMoving());
    _thumbFade.cancel();
    _thumbFade = after(THUMB_LINGER, [this] { _thumb->setVisible(_scroller->isMoving()); });
}

void FriendList::onDispose() {
    core::TimerUtil::cancelCall(_trackCall);
    _thumbFade.cancel();
    Sprite::onDispose();
}

} // namespace fendle
