#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/MovieClip.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/vos/LevelVO.h"

namespace fendle {

class JellyLayer;

/// The jelly on one cell, one or two layers of it, under the pieces.
class Jelly : public engine::Sprite {
public:
    static constexpr std::string_view JELLY_TYPE = "jelly1";
    static constexpr std::string_view DOUBLE_JELLY_TYPE = "jelly2";

    Jelly(JellyLayer* container, int row = 0, int column = 0, std::string_view type = JELLY_TYPE);

    /// Takes one layer off; the last one takes the jelly away.
    void clear();
    int row() const { return _row; }
    int column() const { return _column; }
    const std::string& type() const { return _type; }
    bool removed() const { return _removed; }
    /// The stage point of the jelly's cell's top-left corner.
    engine::Point pos() const;

protected:
    void onCreate() override;
    void changeTypePending(const std::string& type);

private:
    void setType(std::string_view type);

    engine::Ref<engine::MovieClip> _jelly;
    bool _removed = false;
    std::string _type;
    int _row;
    int _column;
    JellyLayer* _container;
};

/// The jelly of a jelly level: every match, blast or smash on a jelly cell takes a layer off it
/// (a smash two), and the cell whose last layer goes is announced as "removeJelly".
class JellyLayer : public engine::Sprite {
public:
    explicit JellyLayer(const LevelVO& level);

    /// The layers left on the cell: 0, 1 or 2.
    int layersAt(int row, int column) const;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void onCleared(const ScoreEvent& event);
    void clearOnce(int row, int column);

    Layout _levelData;
    std::vector<std::vector<engine::Ref<Jelly>>> _matrix;
    std::vector<std::vector<int>> _dataMatrix;
};

} // namespace fendle
