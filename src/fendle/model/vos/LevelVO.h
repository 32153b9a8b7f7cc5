#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/vos/GenericVO.h"
#include "fendle/model/vos/ComboVO.h"
#include "fendle/model/vos/SlotVO.h"
#include "fendle/model/vos/TaskVO.h"

namespace fendle {

/// One level of the catalogue: its mode and goal, its star thresholds, the chances and limits of
/// what falls onto its board, its starting cells and its place on the world map. Once the
/// catalogue is read only `moves` changes, when a buyer's levels are made shorter.
class LevelVO : public core::GenericVO<LevelVO> {
public:
    int number = 0;
    std::string mode;
    /// The colours of its pieces, from 1 to 6.
    std::vector<int> colors;
    /// The percentages of `score` that each star needs, the last one 100.
    std::vector<double> stars;
    /// The score that the star percentages refer to.
    int score = 0;
    int time = 0;
    int moves = 0;
    std::vector<TaskVO> tasks;
    /// Collectables to bring down, by kind.
    std::vector<int> collect;
    int collectablesMax = 0;
    int collectablesRate = 0;
    int blockersRate = 0;
    int extraTimeRate = 0;
    int bombMoves = 0;
    int bombRate = 0;
    int muffinRate = 0;
    int bossHits = 0;
    std::vector<ComboVO> combos;
    int gingerbreadsMax = 0;
    int gingerbreadTurnsDelay = 0;
    /// By column: whether gingerbread men enter there.
    std::vector<int> gingerbreadEntrances;
    int stoneMakerRate = 0;
    int stoneMakerMoves = 0;
    int stoneMakerMax = 0;
    Layout layout;
    int map = 1;
    /// Failed attempts and the moves they add, each a list of whole numbers joined by ",".
    std::string failedAttempts;
    std::string addMoves;

    /// Its place on the world map. The web map stands its first levels lower than their stored
    /// places.
    engine::Point pos() const;
    void setPos(engine::Point pos) { _pos = pos; }

    static auto properties() {
        return std::tuple{core::property("pos", &LevelVO::pos, &LevelVO::setPos)};
    }

    /// The last level that the web map stands lower, and by how much.
    static constexpr int LAST_LOWERED_LEVEL = 123;
    static constexpr double WEB_MAP_LOWERING = 3800;

private:
    engine::Point _pos;
};
BOOST_DESCRIBE_STRUCT(LevelVO, (),
                      (number, mode, colors, stars, score, time, moves, tasks, collect,
                       collectablesMax, collectablesRate, blockersRate, extraTimeRate, bombMoves,
                       bombRate, muffinRate, bossHits, combos, gingerbreadsMax,
                       gingerbreadTurnsDelay, gingerbreadEntrances, stoneMakerRate, stoneMakerMoves,
                       stoneMakerMax, layout, map, failedAttempts, addMoves))

} // namespace fendle
