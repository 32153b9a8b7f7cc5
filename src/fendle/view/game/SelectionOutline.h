#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/MovieClip.h"
#include "fendle/events/SelectionEvent.h"

namespace fendle {

/// The line of the chain being drawn: one running segment for each link between two chained
/// pieces, tinted with the chain's colour. It lies under the pieces of its board. A redraw keeps
/// the segments whose link is still there, so that they run on undisturbed and keep the colour
/// they were made with; only new links get new segments, and links gone lose theirs.
class SelectionOutline : public engine::Sprite {
public:
    static constexpr double FRAME_RATE = 24;
    static constexpr std::string_view FRAMES = "gems/connectLine_";

    /// The colour of a link drawn for the chain's colour: a piece colour, or black for none.
    static std::uint32_t tintOf(int color);
    /// The text that names a link: each end as x, ":", y, ";" ("35:105;105:105;").
    static std::string keyOf(engine::Point from, engine::Point to);

    explicit SelectionOutline(engine::DisplayObjectContainer* container);

    void onDrawOutline(const SelectionEvent& event);

    /// The segments drawn, one per link, in the order the links were made.
    std::size_t numSegments() const { return _segments.size(); }
    engine::MovieClip* segmentView(std::size_t index) const { return _segments[index].view.get(); }
    const std::string& segmentKey(std::size_t index) const { return _segments[index].key; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    struct Segment {
        engine::Ref<engine::MovieClip> view;
        std::string key;
        bool toRemove = false;

        void destroy();
    };

    Segment makeSegment(engine::Point from, engine::Point to, int color, std::string key);
    void keepOrAdd(engine::Point from, engine::Point to, int color);
    void destroyMarked();

    engine::Weak<engine::DisplayObjectContainer> _container;
    std::vector<Segment> _segments;
};

} // namespace fendle
