#pragma once

#include "core/Core.h"

/// The game itself.
namespace fendle {
using namespace core;
}
