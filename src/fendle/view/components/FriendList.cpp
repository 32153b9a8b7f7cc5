/*
 * Shows a group of rows through a vertical scroll window and keeps a thumb, and on the web a
 * track, in step with it. Whoever fills the list calls clear and add, then refresh, which lays out
 * the rows, updates the thumb and schedules the track. Scroller changes move the thumb as well.
 * The track belongs to the panel's children and is held here only weakly, and its presence decides
 * which of the two thumb behaviours applies.
 */
#include "fendle/view/components/FriendList.h"

#include <algorithm>

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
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
/// The web's track: a three-slice picture cut at 10, with a middle part of 229.
constexpr std::string_view TRACK = "panels/scrollerTrack";
constexpr double TRACK_CAP = 10;
constexpr double TRACK_MIDDLE = 229;

} // namespace

FriendList::FriendList(const std::string& branch, const std::string& scroller,
                       const std::string& group, engine::Ref<core::Group> rows)
    : _rows(std::move(rows)) {
    // A missing layout rectangle gives a window of zero size at the origin.
    const engine::Rectangle view = core::LayoutManager::askRectangle(Value(branch + "." + scroller))
                                       .value_or(engine::Rectangle{});
    _scroller = engine::make<engine::ScrollContainer>(view.width, view.height);
    _scroller->setPosition(view.x, view.y);
    _scroller->setAxes(engine::ScrollContainer::Axes::Vertical);
    // The layout gives the group in panel units, but it lives inside the scroller, so the window's
    // corner is subtracted: a group at y 120 in a window at y 100 sits at 20.
    _rows->setPosition(core::LayoutManager::ask(branch + "." + group + ".x").asNumber() - view.x,
                       core::LayoutManager::ask(branch + "." + group + ".y").asNumber() - view.y);
    _scroller->content()->addChild(_rows);
    addChild(_scroller);
    makeThumb();
    listen(_scroller.get(), engine::Event::CHANGE, [this] { placeThumb(); });
}

engine::Ref<FriendList> FriendList::addTo(engine::DisplayObjectContainer& panel,
                                          const std::string& branch, const std::string& scroller,
                                          const std::string& group, engine::Ref<core::Group> rows,
                                          bool withBackground, std::function<bool()> trackAllowed) {
    const core::AssetsManager& assets = Context::assetsManager();
    if (withBackground) {
        auto back = engine::make<engine::SliceImage>(
            assets.getTexture("panels/listSupport"),
            core::LayoutManager::askRectangle(Value(branch + ".listSupport.grid")));
        core::LayoutManager::apply(back.get(), Value(branch + ".listSupport"));
        panel.addChild(back);
    }
    engine::Ref<engine::SliceImage> track;
    if (!Context::isMobile()) {
        track = engine::make<engine::SliceImage>(assets.getTexture(TRACK),
                                                 engine::Rectangle{0, TRACK_CAP, 0, TRACK_MIDDLE});
        core::LayoutManager::apply(track.get(), Value(branch + ".track"));
        // The track joins the panel before the list, so the list and its thumb are drawn over it.
        panel.addChild(track);
    }
    auto list = engine::make<FriendList>(branch, scroller, group, std::move(rows));
    // Hides the track at first; it can show only after a refresh has run its delayed call.
    list->setTrack(track.get(), std::move(trackAllowed));
    panel.addChild(list);
    return list;
}

engine::Ref<core::Button> FriendList::addSelectAll(engine::DisplayObjectContainer& panel,
                                                   const std::string& branch,
                                                   core::Button::Action action) {
    const core::AssetsManager& assets = Context::assetsManager();
    const std::string path = branch + ".selectAllButton";
    const core::TextStyle style = core::LayoutManager::askStyle(Value(path + ".label"));
    const std::string label = Context::langManager().getLang("button_selectAll");
    auto button =
        core::Button::createToggleButton(assets.getTexture("panels/selectAllButtonUnchecked"),
                                         assets.getTexture("panels/selectAllButtonChecked"),
                                         std::move(action), label, style, label, style);
    core::LayoutManager::apply(button.get(), Value(path));
    panel.addChild(button);
    return button;
}

void FriendList::makeThumb() {
    const engine::Texture texture = Context::assetsManager().getTexture(THUMB);
    const Value cut = core::LayoutManager::ask(THUMB_CUT);
    // Full texture width with a top cap and a middle height from the cut, so only the middle
    // stretches when the height changes.
    _thumb = engine::make<engine::SliceImage>(
        texture, engine::Rectangle{0, cut[0].asNumber(), texture.width(), cut[1].asNumber()});
    // Without this the thumb would catch touches meant for the rows under it.
    _thumb->setTouchable(false);
    _thumb->setVisible(false);
    addChild(_thumb);
}

void FriendList::clear() {
    while (_rows->numChildren() > 0) {
        // Taking the last child each time leaves the indexes of the others unchanged.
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
    // The layout goes first because the scroll range read by placeThumb and showTrack depends on
    // the rows' new extent.
    _rows->layOut();
    _scroller->scrollTo(_scroller->scrollPosition());
    placeThumb();
    if (_track) {
        // Drops a call still waiting, so several refreshes before the next tick lead to one
        // showTrack.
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
    // Zero marks that no call is pending.
    _trackCall = 0;
    if (engine::DisplayObject* track = _track.get()) {
        track->setVisible(canScroll() && (!_trackAllowed || _trackAllowed()));
    }
    // Comes after the track's visibility is settled, because the web's thumb copies it.
    placeThumb();
}

void FriendList::placeThumb() {
    const engine::Point view = _scroller->viewSize();
    const double range = _scroller->maxScrollPosition().y;
    if (range <= 0) {
        _thumb->setVisible(false);
        return;
    }
    // The thumb takes the visible share of the content, but at least a sixth of the window. With a
    // window of 300 and a range of 600 it is 300 * 300 / 900 = 100 long; with a range of 3000 the
    // share would be about 27, so it becomes 50.
    const double length = std::max(view.y * view.y / (view.y + range), view.y / 6);
    _thumb->setHeight(length);
    // The clamp keeps the thumb inside the window even if the position lies outside the range. At
    // position 150 of 600 the share is 0.25, which puts a thumb of 100 in a window of 300 at 50
    // below the scroller's top.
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
    // Each placement restarts the wait, so the thumb goes only after 0.6 without another one. The
    // callback asks again whether the list moves, and leaves the thumb visible if it does.
    _thumbFade = after(THUMB_LINGER, [this] { _thumb->setVisible(_scroller->isMoving()); });
}

void FriendList::onDispose() {
    // Both pending callbacks capture this and must be cancelled before the list goes.
    core::TimerUtil::cancelCall(_trackCall);
    _thumbFade.cancel();
    Sprite::onDispose();
}

} // namespace fendle
