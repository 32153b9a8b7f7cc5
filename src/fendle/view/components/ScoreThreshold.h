#pragma once

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"

namespace fendle {

/// A star on the score meter: empty until its score is reached, then lit with a burst.
class ScoreThreshold : public engine::Sprite {
public:
    explicit ScoreThreshold(int no = 1) : _no(no) {}

    int no() const { return _no; }
    bool isPassed() const { return _isPassed; }
    /// True lights the star; false makes it empty again, at full opacity.
    void setIsPassed(bool passed);
    engine::Image* star() const { return _star.get(); }

protected:
    void onCreate() override;

private:
    void playBurst();

    engine::Ref<engine::Image> _star;
    int _no;
    bool _isPassed = false;
};

} // namespace fendle
