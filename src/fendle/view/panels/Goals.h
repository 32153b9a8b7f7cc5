#pragma once

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "fendle/model/LevelResult.h"

namespace fendle {

/// The two goal lines of a finished level, the score's and the mode's, each with a mark that
/// pops in to say whether it was met, with its sound.
class Goals : public engine::Sprite {
public:
    static constexpr double MODE_MARK_DELAY = 0.5;
    static constexpr double SCORE_MARK_DELAY = 1.2;
    static constexpr double POP_SECONDS = 0.5;
    /// How far the score line moves up when a level has no mode line.
    static constexpr double SCORE_LINE_RISE = 50;

    explicit Goals(const LevelResult& result);

    engine::Image* scoreMark() const { return _scoreMark.get(); }
    /// None on a score or time level.
    engine::Image* modeMark() const { return _modeMark.get(); }
    bool scoreDone() const { return _scoreDone; }
    bool modeDone() const { return _modeDone; }

private:
    void makeScoreLine(const std::string& branch);
    void makeModeLine(const std::string& branch);
    void pop(engine::Image& mark, double delay, bool done);

    LevelResult _result;
    bool _scoreDone = false;
    bool _modeDone = false;
    engine::Ref<engine::Image> _scoreMark;
    engine::Ref<engine::Image> _modeMark;
};

} // namespace fendle
