/*
 * Turns a level's layout into a small picture and shows it in a single image that is reused from
 * level to level. An update looks in the shared cache first; on a miss it builds a temporary
 * sprite of miniatures, fits and renders it into a texture, stores that and may evict another.
 * Colours that the layout leaves open are picked at random while drawing, so a level drawn anew
 * may look a little different, while a cached one stays the same.
 */
#include "fendle/view/components/LevelThumbnail.h"

#include <array>
#include <iterator>
#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Random.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageEvent.h"
#include "fendle/Context.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/view/game/gems/Gem.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view SIZE_PATH = "LevelToolTip.levelThumbnail";

/// The layout code of a cell and the piece that shows it, the first that the cell holds.
constexpr std::array<std::pair<char, std::string_view>, 20> PIECES{{
    {'=', "blocker1"},     {'s', "stone1"},       {'S', "stone1"},     {'$', "stone1"},
    {'P', "pancakeMaker"}, {'C', "chocolateGen"}, {'c', "chocolate"},  {'&', "collectable1"},
    {'W', "rainbow"},      {'M', "magician"},     {'R', "carusel"},    {'N', "bomber"},
    {'U', "burner"},       {'T', "monster"},      {'B', "movesBomb"},  {'A', "boss"},
    {'F', "muffin1"},      {'E', "muffin2"},      {'G', "muffinsGen"}, {'D', "gingerman"},
}};
constexpr char BOSS_CODE = 'A';
constexpr char ICE_CODE = '*';
constexpr char JELLY_CODE = 'j';
constexpr char DOUBLE_JELLY_CODE = 'J';

/// A place in a list of that many, by chance; what it picks is only seen.
std::size_t pickIndex(std::size_t count) {
    // The count must be above zero, which both callers check first. A draw of 0.5 from 6 entries
    // gives place 3; should rounding ever reach the count itself, the last place is taken.
    const auto index =
        static_cast<std::size_t>(engine::Random::nextForShow() * static_cast<double>(count));
    return index < count ? index : count - 1;
}

int randomColor(const LevelVO& level) {
    // A level that lists no colours still gets a gem picture, that of colour 1.
    if (level.colors.empty()) {
        return 1;
    }
    return level.colors[pickIndex(level.colors.size())];
}

/// The miniature of the cell's piece, or none for a cell that starts empty.
std::string pieceTexture(const SlotVO& slot, int color) {
    // The order of the table decides, not the order of codes in the cell: one that holds both '='
    // and 'c' shows "blocker1". Special pieces also win over a plain gem, which is tried last.
    for (const auto& [code, piece] : PIECES) {
        if (slot.has(code)) {
            return std::string(LevelThumbnail::MINI_PREFIX) + std::string(piece);
        }
    }
    if (slot.isGem()) {
        return std::string(LevelThumbnail::MINI_PREFIX) + "gem" + std::to_string(color);
    }
    return {};
}

engine::Rectangle textureSize() {
    return core::LayoutManager::askRectangle(Value(SIZE_PATH)).value_or(engine::Rectangle{});
}

} // namespace

void LevelThumbnail::update(int level) {
    auto found = _cache.find(level);
    if (found == _cache.end()) {
        const LevelVO* levelVO = Context::levelsModel().getLevel(level);
        if (!levelVO) {
            // An unknown level leaves the picture of the previous one in place.
            return;
        }
        const engine::Rectangle size = textureSize();
        // The layout gives the size in stage units and the scale doubles the pixels: 100 by 80
        // units become 200 by 160 pixels.
        auto texture =
            std::make_unique<engine::RenderTexture>(size.width, size.height, TEXTURE_SCALE);
        generateThumbnail(*levelVO, *texture);
        found = _cache.emplace(level, std::move(texture)).first;
        ++_cacheSize;
        // The counter tells drawings, not entries. The eleventh drawing makes it 11 and the map 11
        // entries, so one goes and 10 stay; the twelfth makes it 12 and again one goes, which
        // holds the map at 10.
        if (_cacheSize > MAX_CACHE_SIZE) {
            // The new level must be spared, because its entry is read just below; erasing other
            // entries of a map leaves that iterator valid.
            freeCache(level);
        }
    }
    const engine::Texture& shown = found->second->texture();
    if (_thumbnail) {
        _thumbnail->setTexture(shown);
        return;
    }
    _thumbnail = engine::make<engine::Image>(shown);
    _thumbnail->setTouchable(false);
    addChild(_thumbnail);
}

void LevelThumbnail::freeCache(int keep) {
    std::vector<int> others;
    for (const auto& [level, texture] : _cache) {
        if (level != keep) {
            others.push_back(level);
        }
    }
    if (others.empty()) {
        return;
    }
    _cache.erase(others[pickIndex(others.size())]);
}

void LevelThumbnail::clearCache() {
    _cache.clear();
    // Reset along with the map, or the first drawings of the new cache would evict each other long
    // before it is full.
    _cacheSize = 0;
}

void LevelThumbnail::registerContextLossHandler(bool register_) {
    engine::Stage* stage = Context::root().stage();
    if (stage == nullptr) {
        return;
    }
    // Removed first in both cases, so registering twice still leaves a single listener.
    stage->removeEventListeners(engine::StageEvent::GRAPHICS_RESTORED, &_contextLoss);
    if (register_) {
        stage->addEventListener(engine::StageEvent::GRAPHICS_RESTORED, &_contextLoss,
                                [] { clearCache(); });
    }
}

engine::Ref<engine::Sprite> LevelThumbnail::drawBoard(const LevelVO& level) {
    auto drawing = engine::make<engine::Sprite>();
    const core::AssetsManager& assets = Context::assetsManager();
    const engine::Point cell = Gem::GEM_SLOT_SIZE;
    const auto place = [&](const std::string& name, std::size_t row, std::size_t column,
                           double cells, bool underAll) {
        // A miniature that the atlases lack is left out, and the rest of the board is still drawn.
        if (!assets.hasTexture(name)) {
            return;
        }
        auto image = engine::make<engine::Image>(assets.getTexture(name));
        image->setSize(cell.x * cells, cell.y * cells);
        // The step is the cell plus the gap: with cells 60 wide, column 3 starts at 3 * (60 + 5) =
        // 195.
        image->setPosition(static_cast<double>(column) * (cell.x + CELL_GAP),
                           static_cast<double>(row) * (cell.y + CELL_GAP));
        // Index 0 puts the image beneath everything placed so far, and later pieces are added on
        // top, so jelly ends up under the pieces of neighbouring cells as well.
        if (underAll) {
            drawing->addChildAt(image.get(), 0);
        } else {
            drawing->addChild(image);
        }
    };
    for (std::size_t row = 0; row < level.layout.size(); ++row) {
        for (std::size_t column = 0; column < level.layout[row].size(); ++column) {
            const SlotVO& slot = level.layout[row][column];
            // A hole draws nothing but keeps its row and column, so the cells around it do not
            // close up.
            if (!slot.exists()) {
                continue;
            }
            // A colour of 0 means that the layout leaves it open.
            const int color = slot.color != 0 ? slot.color : randomColor(level);
            const std::string piece = pieceTexture(slot, color);
            if (!piece.empty()) {
                place(piece, row, column, slot.has(BOSS_CODE) ? BOSS_CELLS : 1, false);
            }
            // Placed after the piece, since the later child covers the earlier one.
            if (slot.has(ICE_CODE)) {
                place(std::string(MINI_PREFIX) + "iced", row, column, 1, false);
            }
            if (slot.has(JELLY_CODE)) {
                place(std::string(MINI_PREFIX) + "jelly1", row, column, 1, true);
            } else if (slot.has(DOUBLE_JELLY_CODE)) {
                place(std::string(MINI_PREFIX) + "jelly2", row, column, 1, true);
            }
        }
    }
    return drawing;
}

void LevelThumbnail::generateThumbnail(const LevelVO& level, engine::RenderTexture& texture) {
    engine::Ref<engine::Sprite> drawing = drawBoard(level);
    // The board is scaled as a whole, so boards with different numbers of rows and columns fill
    // the same texture.
    core::AlignUtil::fit(engine::Rectangle{0, 0, texture.width(), texture.height()}, drawing.get());
    texture.draw(*drawing);
    // The pixels are in the texture by now, so the miniatures are no longer needed.
    drawing->dispose();
}

void LevelThumbnail::onDispose() {
    removeChildren(0, -1, true);
    _thumbnail = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
