#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "playtest/Showroom.h"

namespace playtest {

/// Which layouts a view exists in.
enum Layouts : unsigned {
    WEB = 1U << 0U,
    LANDSCAPE = 1U << 1U,
    PORTRAIT = 1U << 2U,
    MOBILE = LANDSCAPE | PORTRAIT,
    EVERY_LAYOUT = WEB | MOBILE,
};

/// The game that a view is shown in: a regular player's, shared by the views in table order; a
/// new player's on a first run; or a regular player's game of its own, for a view that ends the
/// game or never closes.
enum class Game { Regular, NewPlayer, Alone };

/// One picture of the gallery: a screen or pop-up by its id, in a state when it has several
/// ("levelEndPanel-failed"), in the layouts it exists in.
struct GalleryEntry {
    std::string id;
    unsigned layouts = EVERY_LAYOUT;
    Game game = Game::Regular;
    /// Brings the view up in the running game; false when it never came. What must stay alive
    /// until the picture is taken goes into `held`.
    std::function<bool(Showroom& room, std::shared_ptr<void>& held)> show;
};

/// Every screen and pop-up of the game, each with the player in a believable state.
const std::vector<GalleryEntry>& galleryEntries();

/// What went wrong with one picture.
struct GalleryFault {
    std::string picture;
    std::string what;
};

/// Shows every entry in each of its layouts and writes DIR/ID.LAYOUT.png. While a view comes up
/// and stands, every texture, layout path, text key and sound that it asks for and that is
/// missing is a fault, and so is every text on the stage that does not fit its box.
class Gallery {
public:
    struct Options {
        std::filesystem::path folder;
        std::filesystem::path assets;
        std::filesystem::path webAssets;
        std::string locale = "en";
        /// Only the entries whose id begins with this.
        std::string only;
        /// Only this layout, by name; empty for every one.
        std::string layout;
    };

    explicit Gallery(Options options) : _options(std::move(options)) {}

    /// Every fault found; the pictures that could be made are written either way.
    std::vector<GalleryFault> run(std::ostream& progress);

private:
    void showIn(Layout layout, Game game, std::vector<GalleryFault>& faults,
                std::ostream& progress);
    void showEntry(Showroom& room, const GalleryEntry& entry, std::vector<GalleryFault>& faults);
    std::unique_ptr<Showroom> open(Layout layout, Game game, std::vector<GalleryFault>& faults);
    bool wanted(const GalleryEntry& entry, Layout layout, Game game) const;
    /// Collects every missing name told of, until the next picture takes them.
    void listen();

    Options _options;
    std::string _pictureName;
    std::set<std::string> _missing;
};

/// The texts on the stage, as the player sees them, that run out of their boxes: each one's
/// words and the box it was given.
std::vector<std::string> textsThatDoNotFit(engine::DisplayObject& root);

} // namespace playtest
