#pragma once

#include <map>
#include <memory>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/RenderTexture.h"
#include "fendle/model/vos/LevelVO.h"

namespace fendle {

/// A small picture of a level's starting board, for the level card: every cell drawn with a
/// miniature of its piece, jelly under everything and ice over its piece, rendered once into a
/// texture kept by level number.
///
/// The cache is shared by all thumbnails and keeps at most `MAX_CACHE_SIZE` textures: each one
/// drawn beyond that throws away another, chosen at random, never the one just drawn. A
/// thumbnail only shows the cache's textures; destroying it destroys none of them.
class LevelThumbnail : public engine::Sprite {
public:
    static constexpr int MAX_CACHE_SIZE = 10;
    static constexpr std::string_view MINI_PREFIX = "thumbnail/mini";
    /// Cells stand this far apart, besides their size.
    static constexpr double CELL_GAP = 5;
    /// The boss covers this many cells each way.
    static constexpr double BOSS_CELLS = 2.1;
    /// Pixels of the texture to one unit.
    static constexpr double TEXTURE_SCALE = 2;

    /// Shows the level's thumbnail, drawing it first when the cache has none.
    void update(int level);
    /// Drops every cached texture; the next update starts a new cache.
    static void clearCache();
    /// With true, a graphics context rebuilt from now on clears the cache; with false it no
    /// longer does. The map registers it while it is shown. The render textures keep a copy
    /// in memory and come back by themselves, so this only makes the next cards draw anew.
    static void registerContextLossHandler(bool register_ = true);

    /// How many thumbnails were drawn since the cache was made; an eviction does not lower it.
    static int cacheSize() { return _cacheSize; }
    static bool isCached(int level) { return _cache.count(level) != 0; }
    static std::size_t cachedCount() { return _cache.size(); }
    engine::Image* thumbnail() const { return _thumbnail.get(); }

    /// The level's board as miniatures, before fitting: a container the caller owns.
    static engine::Ref<engine::Sprite> drawBoard(const LevelVO& level);

protected:
    void onDispose() override;

private:
    static void generateThumbnail(const LevelVO& level, engine::RenderTexture& texture);
    static void freeCache(int keep);

    static inline std::map<int, std::unique_ptr<engine::RenderTexture>> _cache;
    static inline int _cacheSize = 0;
    /// Owns the wait for a rebuilt context.
    static inline engine::Owner _contextLoss;

    engine::Ref<engine::Image> _thumbnail;
};

} // namespace fendle
