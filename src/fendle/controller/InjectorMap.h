#pragma once

#include "fendle/Context.h"

namespace fendle {

/// Makes every manager, controller and model of the game, once, in the order in which they may
/// rely on each other, and registers each under its type in the context's container.
///
/// Each constructor may use the accessors of every instance registered before it, the root and
/// the dispatcher, but not the calls map or the tuning section, which come later.
class InjectorMap {
public:
    /// Runs `mapCore`, `mapVOs`, `mapModel` and `mapGUI`, in that order.
    explicit InjectorMap(Context::Container& container);

    /// The whole map, as the context takes it.
    static void map(Context::Container& container) { InjectorMap{container}; }

private:
    /// The framework's managers, the router, the music, the call queue and the loading chain.
    void mapCore();
    /// Value objects are made where they are read.
    void mapVOs() {}
    /// The game's models, each made without arguments and registered under its own type.
    void mapModel();
    /// Views are made by the screens and the pop-up manager.
    void mapGUI() {}

    Context::Container& _container;
};

} // namespace fendle
