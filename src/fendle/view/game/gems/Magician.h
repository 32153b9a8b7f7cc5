#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A piece that links by its colour and changes colour at every end of turn, its glasses always
/// showing the colour it takes next.
class Magician : public Gem {
public:
    static constexpr std::string_view MAGICIAN_TYPE = "magician";

    Magician(int color, Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return true; }
    bool isBlocking() const override { return false; }
    bool isSwappable() const override { return true; }
    bool isRotatable() const override { return true; }

    void setType(std::string_view type) override;
    void setSelected(bool selected) override;
    void remove(bool quiet = false) override;
    /// The end of a turn: takes the announced colour and announces the next one.
    void changeColor();
    int nextColor() const { return _nextColor; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void changeColorPending();
    void showGlasses();

    engine::Ref<engine::MovieClip> _transformEffect;
    int _nextColor = 0;
};

} // namespace fendle
