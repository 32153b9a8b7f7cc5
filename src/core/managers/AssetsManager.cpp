/*
 * Loads pictures and atlases in batches and hands out their textures by name. The enqueue methods
 * collect files in a pending queue, and nothing is loaded until loadQueue moves that queue among
 * the running ones. As files arrive, callbacks turn them into single textures or, once a picture
 * and its description are both in, into an atlas. Lookups search the single textures first and
 * then the atlases in the order they were registered.
 */
#include "core/managers/AssetsManager.h"

#include <algorithm>
#include <cctype>

#include "core/managers/MissingNames.h"
#include "engine/base/Console.h"
#include "engine/scene/AtlasDescription.h"

namespace core {

using engine::Callback;
using engine::Loaded;
using engine::LoadKind;
using engine::Texture;
using engine::TextureAtlas;

namespace {

/// The file name of an address, without folders, extension or query.
std::string textureNameOf(std::string_view address) {
    // The query goes first, so that a slash or dot inside it cannot be taken for a folder or an
    // extension: "img/ui/hero.big.png?rev=3" becomes "hero.big". A name without a dot is kept
    // whole.
    address = address.substr(0, address.find('?'));
    if (const auto slash = address.find_last_of('/'); slash != std::string_view::npos) {
        address.remove_prefix(slash + 1);
    }
    return std::string(address.substr(0, address.find_last_of('.')));
}

Texture blackSquare(int size) {
    engine::Bitmap pixels(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Writes only the fourth byte, the alpha, which makes the pixel opaque; the colour
            // bytes stay as the new bitmap has them.
            pixels.at(x, y)[3] = 255;
        }
    }
    return Texture::fromBitmap(std::move(pixels));
}

bool lessIgnoringCase(std::string_view first, std::string_view second) {
    return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(),
                                        [](char a, char b) {
                                            // The casts matter: std::tolower is undefined for
                                            // negative values, which a plain char may hold for
                                            // bytes outside ASCII.
                                            return std::tolower(static_cast<unsigned char>(a)) <
                                                   std::tolower(static_cast<unsigned char>(b));
                                        });
}

} // namespace

AssetsManager::AssetsManager(double scaleFactor)
    : AssetsManager(engine::LoadQueue::Sources{}, scaleFactor) {}

AssetsManager::AssetsManager(engine::LoadQueue::Sources sources, double scaleFactor)
    : _sources(sources), _scaleFactor(scaleFactor), _placeholder(blackSquare(PLACEHOLDER_SIZE)) {}

AssetsManager::~AssetsManager() {
    for (auto& [name, clips] : _clipLibraries) {
        clips.root.dispose();
    }
}

std::string AssetsManager::completePath(std::string_view file, std::string_view base,
                                        int revision) {
    // Base and file are joined as they are, so the base must bring its own trailing slash.
    // Revision 7 turns "img/" and "a.png" into "img/a.png?rev=7"; revision 0 adds no query.
    std::string path = std::string(base) + std::string(file);
    if (revision != 0) {
        path += "?rev=" + std::to_string(revision);
    }
    return path;
}

std::unique_ptr<engine::LoadQueue> AssetsManager::newQueue() const {
    return _sources.files ? std::make_unique<engine::LoadQueue>(_sources)
                          : std::make_unique<engine::LoadQueue>();
}

void AssetsManager::enqueue(std::string address, LoadKind kind, Callback<const Loaded&> done) {
    // The first file after a loadQueue opens a new batch; later ones join it.
    if (!_queue) {
        _queue = newQueue();
    }
    _queue->enqueue(std::move(address), kind, std::move(done));
}

void AssetsManager::enqueueTexture(const std::string& file) {
    const std::string address = completePath(file, BASE_PATH, GRAPHICS_REV);
    // The address is captured by value because the callback runs after this method has returned. A
    // failed picture registers nothing, so its name shows up as missing only when it is asked for.
    // Folders are not part of the name, so of two files with the same file name the one received
    // last stays.
    enqueue(address, LoadKind::Picture,
            {this, [this, address](const Loaded& picture) {
                 if (picture.isOk()) {
                     addTexture(textureNameOf(address),
                                Texture::fromBitmap(picture.picture, _scaleFactor));
                 }
             }});
}

void AssetsManager::enqueueTextures(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        enqueueTexture(file);
    }
}

void AssetsManager::enqueueAtlas(const AtlasEntry& entry) {
    auto atlas = std::make_shared<PendingAtlas>();
    // The atlas is registered under the picture's file name, whereas hasAtlases and removeAtlases
    // search for entry.name, so an entry's name has to equal that file name.
    atlas->name = textureNameOf(entry.texture);
    // Both files share this callback and one pending atlas, which lives as long as a callback
    // still holds it.
    const Callback<const Loaded&> receive{
        this, [this, atlas](const Loaded& file) { receiveAtlasFile(atlas, file); }};
    enqueue(completePath(entry.texture, BASE_PATH, GRAPHICS_REV), LoadKind::Picture, receive);
    enqueue(completePath(entry.xml, BASE_PATH, GRAPHICS_REV), LoadKind::Text, receive);
}

void AssetsManager::enqueueAtlases(const std::vector<AtlasEntry>& entries) {
    for (const AtlasEntry& entry : entries) {
        enqueueAtlas(entry);
    }
}

void AssetsManager::receiveAtlasFile(const std::shared_ptr<PendingAtlas>& atlas,
                                     const Loaded& file) {
    // The two files may arrive in either order, so the kind tells which one this is.
    if (file.isOk() && file.kind == LoadKind::Picture) {
        atlas->picture = file.picture;
    } else if (file.isOk()) {
        atlas->xml = file.text;
    }
    // The count drops for a failed file too, but the atlas is registered only when both parts are
    // present; one failed file therefore leaves an earlier atlas of that name in place.
    if (--atlas->filesLeft == 0 && atlas->picture && atlas->xml) {
        registerAtlas(*atlas);
    }
}

void AssetsManager::registerAtlas(const PendingAtlas& atlas) {
    const engine::AtlasReading reading = engine::readAtlasDescription(engine::bytesOf(*atlas.xml));
    if (!reading.atlas) {
        engine::Console::log("Atlas " + atlas.name + " is damaged: " + reading.error);
        return;
    }
    // Removal waits until the description has been read, so a damaged one does not cost the atlas
    // already registered. Without it the older atlas would stay ahead in the list and be found
    // first.
    removeTextureAtlas(atlas.name);
    _atlases.emplace_back(atlas.name, TextureAtlas::fromBitmap(*atlas.picture, *reading.atlas));
}

void AssetsManager::loadQueue(Callback<double> progress) {
    // Finished queues are dropped here rather than in their own callbacks, so they stay in memory
    // until the next call.
    std::erase_if(_running, [](const auto& queue) { return !queue->isLoading(); });
    if (!_queue) {
        _queue = newQueue();
    }
    // The move leaves the pending queue null, so files enqueued from now on form a separate batch,
    // even while this one is loading.
    std::unique_ptr<engine::LoadQueue>& queue = _running.emplace_back(std::move(_queue));
    queue->setParallelLoads(_parallelLoads);
    queue->load(std::move(progress));
}

Texture AssetsManager::findTexture(std::string_view name) const {
    if (const auto found = _textures.find(name); found != _textures.end()) {
        return found->second;
    }
    for (const auto& [atlasName, atlas] : _atlases) {
        // An empty texture counts as false, so the search goes on to the next atlas.
        if (Texture texture = atlas.getTexture(name)) {
            return texture;
        }
    }
    return {};
}

Texture AssetsManager::getTexture(std::string_view name) const {
    Texture texture = findTexture(name);
    if (!texture) {
        // The report is made even when the placeholder hides the gap from the caller.
        MissingNames::report(MissingNames::Kind::Texture, name);
    }
    if (!texture && ALLOW_MISSING_TEXTURES) {
        return _placeholder;
    }
    return texture;
}

std::vector<Texture> AssetsManager::getTextures(std::string_view prefix) const {
    std::vector<std::pair<std::string, Texture>> named;
    for (const auto& [name, texture] : _textures) {
        if (std::string_view(name).starts_with(prefix)) {
            named.emplace_back(name, texture);
        }
    }
    for (const auto& [atlasName, atlas] : _atlases) {
        for (std::string& name : atlas.getNames(prefix)) {
            // The texture is fetched before the name is moved away in the next line.
            Texture texture = atlas.getTexture(name);
            named.emplace_back(std::move(name), std::move(texture));
        }
    }
    // Names compare character by character, so "run_10" comes before "run_2" and numbered frames
    // need leading zeros. The stable sort keeps single textures ahead of atlas ones, and atlases
    // in their order, where names differ only in case or not at all; duplicates are kept.
    std::stable_sort(named.begin(), named.end(), [](const auto& first, const auto& second) {
        return lessIgnoringCase(first.first, second.first);
    });
    std::vector<Texture> textures;
    textures.reserve(named.size());
    for (auto& [name, texture] : named) {
        textures.push_back(std::move(texture));
    }
    return textures;
}

const TextureAtlas* AssetsManager::getTextureAtlas(std::string_view name) const {
    const auto found = std::find_if(_atlases.begin(), _atlases.end(),
                                    [name](const auto& atlas) { return atlas.first == name; });
    // The pointer leads into the manager's own list, so it should not be kept across a call that
    // adds or removes atlases.
    return found == _atlases.end() ? nullptr : &found->second;
}

bool AssetsManager::hasAtlases(const std::vector<AtlasEntry>& entries) const {
    // Entries are matched by name alone, and an empty list gives true.
    return std::all_of(entries.begin(), entries.end(), [this](const AtlasEntry& entry) {
        return getTextureAtlas(entry.name) != nullptr;
    });
}

bool AssetsManager::hasAtlases(const std::vector<std::string>& names) const {
    return std::all_of(names.begin(), names.end(), [this](const std::string& name) {
        return getTextureAtlas(name) != nullptr;
    });
}

void AssetsManager::addTexture(std::string name, Texture texture) {
    _textures.insert_or_assign(std::move(name), std::move(texture));
}

void AssetsManager::removeTexture(std::string_view name) {
    if (const auto found = _textures.find(name); found != _textures.end()) {
        _textures.erase(found);
    }
}

void AssetsManager::removeTextureAtlas(std::string_view name) {
    // A name that is not registered changes nothing, which lets registerAtlas call this for a
    // first load as well.
    std::erase_if(_atlases, [name](const auto& atlas) { return atlas.first == name; });
}

void AssetsManager::removeAtlases(const std::vector<AtlasEntry>& entries) {
    for (const AtlasEntry& entry : entries) {
        removeTextureAtlas(entry.name);
    }
}

} // namespace core
