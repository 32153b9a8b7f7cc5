#pragma once

#include "fendle/GameBase.h"

namespace fendle {

/// The mobile build's program: registers the mobile environment before anything else runs, and
/// shows a splash picture, drawn at the logical stage's size, in place of the web preloader.
class WobbinMobile : public GameBase {
public:
    using GameBase::GameBase;

protected:
    void init() override;
    void showPreloading() override;
};

} // namespace fendle
