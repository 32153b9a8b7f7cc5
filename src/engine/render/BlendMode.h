#pragma once

namespace engine {

/// How a drawn colour meets what is already there. All colours are premultiplied by alpha.
/// `Auto` takes the mode of the parent, and the stage's is `Normal`.
enum class BlendMode { Auto, None, Normal, Add, Multiply, Screen, Erase };

} // namespace engine
