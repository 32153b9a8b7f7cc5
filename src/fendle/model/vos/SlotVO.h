#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/vos/GenericVO.h"

namespace fendle {

/// One cell of a level's layout, read from its token: what the cell holds when the level starts.
/// The codes it asks about are those of `Serializer`. A cell never changes once read.
class SlotVO : public core::GenericVO<SlotVO> {
public:
    SlotVO() = default;
    /// The cell of one trimmed token. A token that is no board cell ("-") and one that holds an
    /// empty-cell code keep their codes; every other token also gets a plain piece.
    explicit SlotVO(std::string_view token);

    /// The token as written, its count included, with the plain piece it was given.
    std::string content;
    /// The whole number after the first ":", 0 without one.
    int matches = 0;
    /// The first digit from 1 to 9 anywhere in the token, 0 for none: then whoever builds the
    /// piece draws one of the level's colours.
    int color = 0;

    bool has(char code) const { return content.find(code) != std::string::npos; }
    /// Whether the cell is part of the board.
    bool exists() const;
    /// A cell of the board that holds no piece at the start.
    bool isEmpty() const;
    /// Holds a plain piece or a line bomb.
    bool isGem() const;
    bool isStone() const;
    bool isChocolate() const;
    bool isCollectable() const;
    bool isMuffin() const;
    bool isBlocker() const;
    bool isJelly() const;
    bool isBoss() const;
    bool isGhost() const;
    bool isCaptured() const;

private:
    bool hasAny(std::string_view codes) const;
};
BOOST_DESCRIBE_STRUCT(SlotVO, (), (content, matches, color))

/// A level's cells, [row][column], row 0 on top.
using Layout = std::vector<std::vector<SlotVO>>;

} // namespace fendle
