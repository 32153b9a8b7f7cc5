#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ui/Alert.h"
#include "core/ui/Button.h"
#include "fendle/events/GameEvent.h"

namespace fendle {

/// What the alerts that interrupt a running level share: the card with its decoration, the
/// message and the icon, a rescue bought with a booster whose price the rescue button shows,
/// and a way to end the level with the alert's own end reason.
///
/// After a rescue the level resumes once the alert has gone; an ending ends the level at the
/// press, while the alert slides away.
class InLevelAlert : public core::Alert {
public:
    core::Button* rescueButton() const { return _rescueButton.get(); }
    core::Button* endButton() const { return _endButton.get(); }

protected:
    struct Rescue {
        std::string_view helper;
        std::string_view label;
        std::string_view member;
        GameEvent::Type event;
    };
    struct Look {
        std::string_view className;
        std::string_view icon;
        std::string_view message;
        std::optional<Rescue> rescue;
        std::string_view ending;
        std::string_view endSkin = "panels/closeButton";
        std::string_view endLabel;
        bool highlighter = false;
        /// On mobile, the player's coins above the card, with the shop a tap away.
        bool coinsBar = false;
    };

    explicit InLevelAlert(Look look);

    void createChildren() override;
    /// The layout path of a member of this alert.
    std::string path(std::string_view member) const;
    engine::Ref<core::Button> makeButton(std::string_view skin, std::string_view member,
                                         std::string_view label, core::Button::Action action);

private:
    void makeRescue(const Rescue& rescue);
    void showPrice(const Rescue& rescue);
    void onRescue(const Rescue& rescue);
    void onEnd();

    Look _look;
    std::string _branch;
    engine::Ref<core::Button> _rescueButton;
    engine::Ref<core::Button> _endButton;
};

/// The moves are used up and the goal is not met: buy extra moves, or end the level.
class OutOfMovesAlert : public InLevelAlert {
public:
    static constexpr std::string_view ID = "outOfMovesAlert";
    OutOfMovesAlert();
};

/// A moves bomb blew: defuse it for a price, or end the level.
class MovesBlowAlert : public InLevelAlert {
public:
    static constexpr std::string_view ID = "movesBlowAlert";
    MovesBlowAlert();
};

/// A gingerbread man climbed out of the board: send him back for a price, or end the level.
class GingerbreadAlert : public InLevelAlert {
public:
    static constexpr std::string_view ID = "gingerbreadAlert";
    GingerbreadAlert();
};

/// No chain can be made any more: the only way on ends the level.
class NoPossibleMovesAlert : public InLevelAlert {
public:
    static constexpr std::string_view ID = "noPossibleMovesAlert";
    NoPossibleMovesAlert();
};

/// The player asked to leave the level: go back to it as it was, or leave it.
class ExitGameAlert : public core::Alert {
public:
    static constexpr std::string_view ID = "exitGameAlert";

    ExitGameAlert();
    core::Button* resumeButton() const { return _resumeButton.get(); }
    core::Button* exitButton() const { return _exitButton.get(); }

protected:
    void createChildren() override;

private:
    engine::Ref<core::Button> _resumeButton;
    engine::Ref<core::Button> _exitButton;
};

} // namespace fendle
