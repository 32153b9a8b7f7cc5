#pragma once

#include <functional>
#include <string>

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/ScrollContainer.h"
#include "engine/scene/SliceImage.h"
#include "engine/time/Clock.h"

namespace fendle {

/// The scrolling list of a social panel: a window onto one group of rows, dragged by touch on
/// mobile and by the mouse on the web, with a scroll thumb that floats over the rows on mobile
/// and stands fixed on the web. On the web a track stands behind the thumb; after each change of
/// the rows it shows, at the next call-later tick, exactly when the list can scroll.
///
/// The list lays the rows out but never disposes of them: the panel owns its rows, shown or not.
class FriendList : public engine::Sprite {
public:
    /// Placed by its layout rectangle (`PANEL.SCROLLER`), with the group at "PANEL.GROUP.x" and
    /// "PANEL.GROUP.y" in panel units.
    FriendList(const std::string& branch, const std::string& scroller, const std::string& group,
               engine::Ref<core::Group> rows);

    /// Adds to the panel, back to front: with `withBackground` the list's background
    /// ("BRANCH.listSupport", cut into nine by "BRANCH.listSupport.grid"), on the web the track
    /// ("BRANCH.track"), and the list itself, whose track waits for `trackAllowed` too.
    static engine::Ref<FriendList> addTo(engine::DisplayObjectContainer& panel,
                                         const std::string& branch, const std::string& scroller,
                                         const std::string& group, engine::Ref<core::Group> rows,
                                         bool withBackground,
                                         std::function<bool()> trackAllowed = {});
    /// The toggle that selects every row shown, at "BRANCH.selectAllButton", with the same label
    /// in both states.
    static engine::Ref<core::Button> addSelectAll(engine::DisplayObjectContainer& panel,
                                                  const std::string& branch,
                                                  core::Button::Action action);

    core::Group* rows() const { return _rows.get(); }
    engine::ScrollContainer* scroller() const { return _scroller.get(); }
    /// The web's track; none on mobile.
    engine::DisplayObject* track() const { return _track.get(); }

    /// Takes every row out, without disposing of it.
    void clear();
    void add(engine::DisplayObject* row);
    /// Lays the rows out again and tells the thumb and the track.
    void refresh();
    bool canScroll() const;

    /// The web's track, and what else it waits for to show (a tab, say); none on mobile.
    void setTrack(engine::DisplayObject* track, std::function<bool()> allowed = {});

protected:
    void onDispose() override;

private:
    void makeThumb();
    void placeThumb();
    void showTrack();

    engine::Ref<engine::ScrollContainer> _scroller;
    engine::Ref<core::Group> _rows;
    engine::Ref<engine::SliceImage> _thumb;
    engine::Weak<engine::DisplayObject> _track;
    std::function<bool()> _trackAllowed;
    engine::Scheduled _thumbFade;
    std::uint32_t _trackCall = 0;
};

} // namespace fendle
