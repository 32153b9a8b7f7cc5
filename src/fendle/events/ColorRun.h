#pragma once

#include "core/vos/DeclaredFields.h"

namespace fendle {

/// A run of one colour in a chain: `quantity` pieces of `color` one after another.
struct ColorRun {
    int color = 0;
    int quantity = 0;
};
BOOST_DESCRIBE_STRUCT(ColorRun, (), (color, quantity))

} // namespace fendle
