#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/model/vos/ChestVO.h"

namespace engine {
class Timeline;
}

namespace fendle {

/// A star chest on the world map. It fills as the player wins stars and, once full, opens at a
/// touch, pays its coins and cash once and throws its prizes out. Its state only moves forward:
/// closed, full, open; it follows the player's record by itself.
class MapChest : public engine::Sprite {
public:
    static constexpr std::string_view CLOSED_STATE = "closed";
    static constexpr std::string_view FULL_STATE = "full";
    static constexpr std::string_view OPEN_STATE = "open";
    static constexpr int PRIZE_PIECES = 15;
    /// The smallest share of cash pieces for a chest that holds any cash.
    static constexpr double MIN_CASH_SHARE = 0.1;
    static constexpr double PRIZE_FLIGHT_TIME = 0.7;
    static constexpr double PRIZE_MAX_DELAY = 2;
    static constexpr double PRIZE_LINGER_TIME = 1;

    explicit MapChest(const ChestVO& chestVO);

    int chestNo() const { return _chestVO.chestNo; }
    std::string_view state() const { return _state; }
    engine::Image* chest() const { return _chest.get(); }
    engine::TextField* txtStars() const { return _txtStars.get(); }
    /// The share of cash among the prize pieces that an opening throws.
    static double cashShare(const ChestVO& chest);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void refresh();
    void showOpen();
    void showFull();
    void showClosed(int stars);
    void setPicture(std::string_view texture, const std::string& path);
    void setToolTip(const std::string& text);
    void open();
    void throwPrize(bool cash);

    ChestVO _chestVO;
    std::string_view _state = CLOSED_STATE;
    engine::Ref<engine::Image> _chest;
    engine::Ref<engine::TextField> _txtStars;
    std::shared_ptr<engine::Timeline> _jiggle;
};

} // namespace fendle
