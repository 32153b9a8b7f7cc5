#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/managers/AssetLoad.h"
#include "engine/base/Actor.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Matrix.h"
#include "engine/base/Result.h"
#include "engine/load/LoadQueue.h"
#include "engine/scene/ClipView.h"
#include "engine/scene/TextureAtlas.h"

namespace engine {
class DisplayObject;
class Image;
} // namespace engine

namespace core {

/// An atlas of the build's table: its name, and the addresses below the base path of its picture
/// and of its description.
struct AtlasEntry {
    std::string name;
    std::string texture;
    std::string xml;
};

/// A library of full-frame clips, and its address below the base path.
struct VectorClipEntry {
    std::string name;
    std::string path;
};

enum class DataFormat { Text, Binary };

/// The one place where pictures come from: atlases, single pictures, data files, players'
/// photos and the libraries of full-frame clips, with their addresses built from one base path
/// and a revision.
///
/// Textures are found by name: single pictures first, then every atlas in the order loaded. A
/// picture is registered under its file name without folder, extension and query; an atlas under
/// its entry's name, once its picture and its description are both in. Everything stays loaded
/// until it is removed. A photo is fetched only from a web address and is kept under that
/// address for the whole run, so each is fetched once. Loads that fail reach the caller's error
/// callback and are never retried here.
///
/// After the graphics context was lost and made anew, every picture uploads itself again, and
/// the manager sends `TEXTURES_RESTORED` for whoever drew pictures of their own.
class AssetsManager : public engine::Actor, public engine::EventDispatcher {
public:
    static constexpr engine::EventType<engine::Event> TEXTURES_RESTORED{"texturesRestored"};

    static inline std::string BASE_PATH = ".";
    static inline int GRAPHICS_REV = 0;
    static inline int DATA_REV = 0;
    /// While on, a texture that is missing is the black placeholder.
    static inline bool ALLOW_MISSING_TEXTURES = false;

    static constexpr int PLACEHOLDER_SIZE = 60;

    using Failed = engine::Callback<const engine::Failure&>;

    /// Loads through the current host.
    explicit AssetsManager(double scaleFactor = 1);
    AssetsManager(engine::LoadQueue::Sources sources, double scaleFactor = 1);
    ~AssetsManager() override;

    /// The base, the file and, unless the revision is 0, "?rev=" and the revision.
    static std::string completePath(std::string_view file, std::string_view base, int revision = 0);

    void enqueueTexture(const std::string& file);
    void enqueueTextures(const std::vector<std::string>& files);
    void enqueueAtlas(const AtlasEntry& entry);
    void enqueueAtlases(const std::vector<AtlasEntry>& entries);
    /// Loads what was enqueued. The progress rises from 0 to exactly 1, which comes once, when
    /// everything is in and registered. Files enqueued meanwhile wait for the next call.
    void loadQueue(engine::Callback<double> progress);
    void setParallelLoads(int count) { _parallelLoads = count; }

    /// Loads an address as it stands, without base path or revision.
    std::shared_ptr<AssetLoad> loadData(const std::string& address,
                                        engine::Callback<const AssetLoad&> done,
                                        Failed failed = nullptr,
                                        DataFormat format = DataFormat::Text);
    /// Shows a photo in the frame, which keeps its size, and hands over its texture. None when
    /// the address is empty or the photo is already in, which is then shown at once.
    std::shared_ptr<AssetLoad> loadPhoto(const std::string& address, engine::Image* frame = nullptr,
                                         engine::Callback<const engine::Texture&> done = nullptr,
                                         Failed failed = nullptr);
    /// Loads a clip library and keeps it under the name at once, in place of any before. Once in,
    /// its main clip is made, stopped with everything inside it, and handed over.
    void loadVectorClip(const std::string& name, const std::string& path,
                        engine::Callback<engine::ClipView*> done = nullptr,
                        Failed failed = nullptr);
    void loadVectorClips(const std::vector<VectorClipEntry>& entries);

    /// None when nothing has that name, or the placeholder while missing textures are allowed.
    engine::Texture getTexture(std::string_view name) const;
    /// Every texture whose name begins with the prefix, in name order ignoring case.
    std::vector<engine::Texture> getTextures(std::string_view prefix) const;
    /// Asks nothing of the game's art, so tells of no missing name.
    bool hasTexture(std::string_view name) const {
        return static_cast<bool>(findTexture(name)) || ALLOW_MISSING_TEXTURES;
    }
    const engine::Texture& getMissingTexturePlaceholder() const { return _placeholder; }
    const engine::TextureAtlas* getTextureAtlas(std::string_view name) const;
    bool hasAtlases(const std::vector<AtlasEntry>& entries) const;
    bool hasAtlases(const std::vector<std::string>& names) const;

    /// The main clip of the library kept under the name, once it is in.
    engine::ClipView* getVectorClip(std::string_view name) const;
    bool hasVectorClips(const std::vector<VectorClipEntry>& entries) const;
    /// A new view of a clip of any loaded library, found by the clip's own name; none if no
    /// library has it.
    engine::Ref<engine::ClipView> makeClip(std::string_view clipName) const;
    /// Draws the text layers of the clips made from now on, in place of plain text fields.
    void setClipTextMaker(std::shared_ptr<engine::ClipTextMaker> maker);

    void addTexture(std::string name, engine::Texture texture);
    /// The texture registered under the name; otherwise the source's pixels (a bitmap, or an
    /// object drawn from its origin to the right and bottom edges of its bounds) registered
    /// under it. None without a name or a source.
    engine::Texture rasterize(
        std::string_view name,
        const std::variant<const engine::Bitmap*, const engine::DisplayObject*>& source,
        bool transparent = true, std::optional<engine::Matrix> transform = std::nullopt);
    void removeTexture(std::string_view name);
    void removeTextureAtlas(std::string_view name);
    void removeAtlases(const std::vector<AtlasEntry>& entries);

    /// Tells that the textures are back after a lost graphics context.
    void texturesRestored() { dispatch(TEXTURES_RESTORED); }

private:
    struct PendingAtlas {
        std::string name;
        std::optional<engine::Bitmap> picture;
        std::optional<std::string> xml;
        int filesLeft = 2;
    };
    struct ClipLibraryLoad {
        std::shared_ptr<AssetLoad> load;
        std::shared_ptr<const engine::ClipLibrary> library;
        engine::Ref<engine::ClipView> root;
    };

    std::unique_ptr<engine::LoadQueue> newQueue() const;
    void enqueue(std::string address, engine::LoadKind kind,
                 engine::Callback<const engine::Loaded&> done);
    void receiveAtlasFile(const std::shared_ptr<PendingAtlas>& atlas, const engine::Loaded& file);
    void registerAtlas(const PendingAtlas& atlas);
    std::shared_ptr<AssetLoad> startLoad(const std::string& address, engine::LoadKind kind,
                                         engine::Callback<const AssetLoad&> done, Failed failed);
    void finishLoad(const std::shared_ptr<AssetLoad>& load, const engine::Loaded& file,
                    const engine::Callback<const AssetLoad&>& done, const Failed& failed);
    void showPhoto(const engine::Texture& photo, engine::Image* frame,
                   const engine::Callback<const engine::Texture&>& done) const;
    void receiveClipLibrary(const std::string& name, const AssetLoad& load,
                            const engine::Callback<engine::ClipView*>& done, const Failed& failed);
    engine::Ref<engine::ClipView> viewOf(std::shared_ptr<const engine::ClipLibrary> library,
                                         const engine::ClipData& clip) const;
    engine::Texture findTexture(std::string_view name) const;

    engine::LoadQueue::Sources _sources;
    double _scaleFactor;
    int _parallelLoads = engine::LoadQueue::DEFAULT_PARALLEL_LOADS;
    engine::Texture _placeholder;
    std::unique_ptr<engine::LoadQueue> _queue;
    std::vector<std::unique_ptr<engine::LoadQueue>> _running;
    std::set<std::shared_ptr<AssetLoad>> _loads;
    std::map<std::string, engine::Texture, std::less<>> _textures;
    std::vector<std::pair<std::string, engine::TextureAtlas>> _atlases;
    std::map<std::string, ClipLibraryLoad, std::less<>> _clipLibraries;
    std::shared_ptr<engine::ClipTextMaker> _clipTextMaker;
};

} // namespace core
