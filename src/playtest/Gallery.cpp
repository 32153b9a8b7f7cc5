/*
 * Drives the gallery run: for each layout and kind of game it opens a showroom, brings up the
 * wanted entries one by one, writes a picture of each and gathers the faults. Missing names reach
 * a listener that fills one shared set, and each picture empties that set into its own faults, so
 * the set and the current picture name tie the methods together. The text check walks the stage's
 * tree separately and needs no gallery.
 */
#include "playtest/Gallery.h"

#include <set>
#include <sstream>

#include "core/managers/MissingNames.h"
#include "core/managers/SoundsManager.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"

namespace playtest {
namespace {

/// A text shrunk below this share of its own size no longer reads as the view meant it.
constexpr double SMALLEST_SHARE = 0.5;

std::string_view kindName(core::MissingNames::Kind kind) {
    switch (kind) {
    case core::MissingNames::Kind::Texture:
        return "texture";
    case core::MissingNames::Kind::Layout:
        return "layout path";
    case core::MissingNames::Kind::Text:
        return "text key";
    case core::MissingNames::Kind::Sound:
        return "sound";
    }
    return "";
}

// One hidden or fully transparent ancestor is enough to hide the object. Alpha is tested level by
// level and not multiplied, so 0.1 inside 0.1 still counts as seen.
bool seen(const engine::DisplayObject& object) {
    for (const engine::DisplayObject* each = &object; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

// Walks depth first; a text field ends its branch, so nothing below it is visited.
void collectTexts(engine::DisplayObject& object, std::vector<std::string>& found) {
    if (auto* field = dynamic_cast<engine::TextField*>(&object)) {
        const engine::TextLayout* layout = field->layout();
        if (layout == nullptr || field->text().empty() || !seen(*field)) {
            return;
        }
        // At a font size of 40 the limit is 20: a layout at 19 is reported even though it fits,
        // one at 20 is not.
        const bool shrunk = layout->size() < field->fontSize() * SMALLEST_SHARE;
        if (!layout->fits() || shrunk) {
            std::ostringstream line;
            line << "\"" << field->text() << "\" in a box of " << field->boxSize().x << " by "
                 << field->boxSize().y << (shrunk && layout->fits() ? ", shrunk to " : ", at ")
                 << layout->size() << " of " << field->fontSize();
            found.push_back(line.str());
        }
        return;
    }
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
        for (int index = 0; index < container->numChildren(); ++index) {
            collectTexts(*container->getChildAt(index), found);
        }
    }
}

/// A web game's first level comes before its sounds, which load meanwhile: until they are in,
/// no sound is missing.
bool soundsLoaded() {
    const std::vector<std::string>* sounds =
        fendle::Context::soundsManager().category(core::SoundsManager::SOUNDS_CATEGORY);
    return sounds != nullptr && !sounds->empty();
}

} // namespace

std::vector<std::string> textsThatDoNotFit(engine::DisplayObject& root) {
    std::vector<std::string> found;
    collectTexts(root, found);
    return found;
}

// The layout's numeric value picks the bit, so its order must match that of the `Layouts` flags.
// An empty `only` matches every id, since every string starts with the empty one.
bool Gallery::wanted(const GalleryEntry& entry, Layout layout, Game game) const {
    const unsigned bit = 1U << static_cast<unsigned>(layout);
    return entry.game == game && (entry.layouts & bit) != 0 &&
           entry.id.starts_with(_options.only) &&
           (_options.layout.empty() || _options.layout == layoutName(layout));
}

std::vector<GalleryFault> Gallery::run(std::ostream& progress) {
    std::vector<GalleryFault> faults;
    std::filesystem::create_directories(_options.folder);
    for (const Layout layout : {Layout::Web, Layout::Landscape, Layout::Portrait}) {
        for (const Game game : {Game::Regular, Game::NewPlayer, Game::Alone}) {
            showIn(layout, game, faults, progress);
        }
    }
    // The listener captures this gallery. `showIn` returns early when a room fails to open,
    // leaving it registered, so it is taken off here as well.
    core::MissingNames::listen(nullptr);
    return faults;
}

void Gallery::listen() {
    core::MissingNames::listen([this](core::MissingNames::Kind kind, std::string_view name) {
        if (kind == core::MissingNames::Kind::Sound && !soundsLoaded()) {
            return;
        }
        // A set keeps one entry per name, however often a view asks for it while one picture is
        // made.
        _missing.insert("missing " + std::string(kindName(kind)) + " \"" + std::string(name) +
                        "\"");
    });
}

std::unique_ptr<Showroom> Gallery::open(Layout layout, Game game,
                                        std::vector<GalleryFault>& faults) {
    // What the start asks for counts toward the first picture of the game.
    _missing.clear();
    listen();
    auto room = std::make_unique<Showroom>(Showroom::Options{.layout = layout,
                                                             .assets = _options.assets,
                                                             .webAssets = _options.webAssets,
                                                             .locale = _options.locale,
                                                             .newPlayer = game == Game::NewPlayer});
    if (!room->start()) {
        // No picture has begun yet, so the fault is filed under the layout's name alone.
        faults.push_back({std::string(layoutName(layout)), room->failure()});
        return nullptr;
    }
    return room;
}

void Gallery::showIn(Layout layout, Game game, std::vector<GalleryFault>& faults,
                     std::ostream& progress) {
    std::unique_ptr<Showroom> room;
    for (const GalleryEntry& entry : galleryEntries()) {
        if (!wanted(entry, layout, game)) {
            continue;
        }
        // Regular and new-player entries share one room, while each `Alone` entry gets a fresh
        // one. The old room is destroyed before the next is built, so two never exist at once.
        if (!room || game == Game::Alone) {
            core::MissingNames::listen(nullptr);
            room.reset();
            room = open(layout, game, faults);
            if (!room) {
                // One fault stands for all remaining entries of this layout and game; `run` goes
                // on with the next pair.
                return;
            }
        }
        _pictureName = entry.id + "." + std::string(layoutName(layout)) + ".png";
        // The flush puts the name out before the work starts, so if the process dies the last line
        // tells which picture it was on.
        progress << _pictureName << std::endl;
        showEntry(*room, entry, faults);
    }
    core::MissingNames::listen(nullptr);
}

void Gallery::showEntry(Showroom& room, const GalleryEntry& entry,
                        std::vector<GalleryFault>& faults) {
    listen();
    std::shared_ptr<void> held;
    const bool shown = entry.show(room, held);
    for (const std::string& text : textsThatDoNotFit(*room.game().root())) {
        faults.push_back({_pictureName, "text does not fit: " + text});
    }
    if (!room.writePng(room.picture(), _options.folder / _pictureName)) {
        faults.push_back({_pictureName, "cannot be written"});
    }
    // Released only after the picture is written, as its deleter may undo the state shown. Names
    // asked for during that cleanup still count toward this picture, because the set is read
    // afterwards.
    held.reset();
    if (!shown) {
        faults.push_back({_pictureName, "never came up"});
    }
    for (const std::string& name : _missing) {
        faults.push_back({_pictureName, name});
    }
    _missing.clear();
}

} // namespace playtest
