#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

/// The framework: services and widgets that know nothing of this particular game.
namespace core {
using namespace engine;
}
