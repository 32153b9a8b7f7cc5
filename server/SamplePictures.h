#pragma once

#include <optional>
#include <string>

namespace server {

/// The banners of the sample games that the promotion lists name: a plain picture for each, drawn
/// here, so that the promotion views have something to load without any other host.
class SamplePictures {
public:
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 200;
    /// The address path of a sample game's banner, below the server's root.
    static std::string pathOf(const std::string& game);
    /// The PNG file of that game's banner; none for a game that is no sample.
    static std::optional<std::string> png(const std::string& game);
};

} // namespace server
