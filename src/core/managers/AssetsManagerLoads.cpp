/*
 * Brings in data files, photos and clip libraries, and turns bitmaps or drawn objects into named
 * textures. Each load goes through startLoad, which gives it a queue of its own, and comes back
 * through finishLoad, which stores the result and calls one of the two callbacks. A photo then
 * passes through rasterize, which registers it under its address, so a later request finds it
 * without a load. The text of a clip library is parsed into an entry of _clipLibraries, and viewOf
 * makes the views from there.
 */
#include <algorithm>

#include "core/managers/AssetsManager.h"
#include "engine/base/Console.h"
#include "engine/scene/Image.h"
#include "engine/scene/Quad.h"
#include "engine/scene/RenderTexture.h"

namespace core {

using engine::Callback;
using engine::Failure;
using engine::Loaded;
using engine::LoadKind;
using engine::Texture;

namespace {

/// Photos and promotion pictures come from the web; an address of anything else, such as a
/// local file, is refused, whatever the server sent.
bool isWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

} // namespace

std::shared_ptr<AssetLoad> AssetsManager::startLoad(const std::string& address, LoadKind kind,
                                                    Callback<const AssetLoad&> done,
                                                    Failed failed) {
    auto load = std::make_shared<AssetLoad>(address);
    load->_queue = newQueue();
    // The load owns its queue and the queue holds this callback. A shared pointer in the callback
    // would close that circle and keep all three alive.
    const std::weak_ptr<AssetLoad> weak = load;
    load->_queue->enqueue(address, kind,
                          {this, [this, weak, done = std::move(done),
                                  failed = std::move(failed)](const Loaded& file) {
                               // The locked pointer keeps the load alive until finishLoad returns,
                               // even after it has been taken out of _loads.
                               if (const auto running = weak.lock()) {
                                   finishLoad(running, file, done, failed);
                               }
                           }});
    // A queue loads only while someone hears its progress.
    load->_queue->load({this, [](double) {}});
    // Keeps the load and its queue alive when the caller drops the returned pointer.
    _loads.insert(load);
    return load;
}

void AssetsManager::finishLoad(const std::shared_ptr<AssetLoad>& load, const Loaded& file,
                               const Callback<const AssetLoad&>& done, const Failed& failed) {
    // Stored before the callbacks run, because they read the file through load.result().
    load->_result = file;
    // The queue may go now: it allows its own end inside the callback of a file.
    _loads.erase(load);
    if (file.isOk()) {
        done(*load);
    } else {
        failed(*file.failure);
    }
}

std::shared_ptr<AssetLoad> AssetsManager::loadData(const std::string& address,
                                                   Callback<const AssetLoad&> done, Failed failed,
                                                   DataFormat format) {
    const LoadKind kind = format == DataFormat::Binary ? LoadKind::Bytes : LoadKind::Text;
    return startLoad(address, kind, std::move(done), std::move(failed));
}

std::shared_ptr<AssetLoad> AssetsManager::loadPhoto(const std::string& address,
                                                    engine::Image* frame,
                                                    Callback<const Texture&> done, Failed failed) {
    // An empty address calls neither done nor failed.
    if (address.empty()) {
        return nullptr;
    }
    // If the placeholder is what the lookup finds, the photo counts as not yet in and is loaded.
    if (const Texture known = findTexture(address); known && !(known == _placeholder)) {
        showPhoto(known, frame, done);
        return nullptr;
    }
    // This check follows the lookup, so a texture already registered under a name that is no web
    // address is still shown.
    if (!isWebAddress(address)) {
        // Told later, as a load's failure would be.
        after(0, [failed, address] {
            failed(Failure{.kind = Failure::Kind::Refused,
                           .message = "not a web address: " + address});
        });
        return nullptr;
    }
    // The frame may be gone before the photo arrives, so it is held weakly. Without a frame
    // showPhoto still hands the texture to done.
    const engine::Weak<engine::Image> weakFrame(frame);
    return startLoad(address, LoadKind::Picture,
                     {this,
                      [this, address, weakFrame, done = std::move(done)](const AssetLoad& load) {
                          const engine::Bitmap* pixels = &load.result().picture;
                          // When two loads of one address overlap, the second to finish gets the
                          // texture that the first registered, and its own pixels go unused.
                          showPhoto(rasterize(address, pixels), weakFrame.get(), done);
                      }},
                     std::move(failed));
}

void AssetsManager::showPhoto(const Texture& photo, engine::Image* frame,
                              const Callback<const Texture&>& done) const {
    if (frame != nullptr) {
        // The size is read before the texture changes and set again afterwards. A frame of 80 by
        // 80 stays so for a photo of 200 by 100, which is stretched to fit rather than cropped.
        const double width = frame->width();
        const double height = frame->height();
        frame->setTexture(photo);
        frame->readjustSize();
        frame->setWidth(width);
        frame->setHeight(height);
    }
    done(photo);
}

Texture AssetsManager::rasterize(
    std::string_view name,
    const std::variant<const engine::Bitmap*, const engine::DisplayObject*>& source,
    bool transparent, std::optional<engine::Matrix> transform) {
    // The variant always holds one of the two pointer kinds, so a null of either kind has to be
    // looked for here.
    const bool hasSource = std::visit([](const auto* given) { return given != nullptr; }, source);
    if (name.empty() || !hasSource) {
        return {};
    }
    // The placeholder stands in for nothing here, or a photo would never be made.
    if (Texture known = findTexture(name)) {
        return known;
    }
    Texture texture;
    if (const auto* const* bitmap = std::get_if<const engine::Bitmap*>(&source)) {
        texture = Texture::fromBitmap(**bitmap, _scaleFactor);
    } else {
        const engine::DisplayObject& object = *std::get<const engine::DisplayObject*>(source);
        // The canvas starts at the object's origin: what lies left of it or above it is cut.
        const engine::Rectangle bounds = object.getBounds(&object);
        // Fractions are cut off and each side is at least 1: a right edge of 50.7 gives a width of
        // 50, one of 0.4 gives 1. The transform does not count in this size, so whatever it moves
        // past these edges is not in the texture.
        const double width = std::max(std::floor(bounds.right()), 1.0);
        const double height = std::max(std::floor(bounds.bottom()), 1.0);
        engine::RenderTexture canvas(width, height, _scaleFactor);
        if (!transparent) {
            // Drawn before the object, so that the black lies beneath it.
            const auto black = engine::make<engine::Quad>(width, height, 0x000000);
            canvas.draw(*black);
        }
        canvas.draw(object, transform.value_or(engine::Matrix{}));
        texture = canvas.texture();
    }
    addTexture(std::string(name), texture);
    return texture;
}

void AssetsManager::loadVectorClip(const std::string& name, const std::string& path,
                                   Callback<engine::ClipView*> done, Failed failed) {
    const std::string address = completePath(path, BASE_PATH, GRAPHICS_REV);
    // A clip of the old library that is on show stays whole: its view holds its library.
    ClipLibraryLoad& kept = _clipLibraries[name];
    kept.root = nullptr;
    kept.library.reset();
    // Built before failed is moved away below, because it needs a copy: one failed serves a load
    // that fails, the other a text that cannot be read.
    Callback<const AssetLoad&> receive{
        this, [this, name, done = std::move(done), failed](const AssetLoad& load) {
            receiveClipLibrary(name, load, done, failed);
        }};
    kept.load = startLoad(address, LoadKind::Text, std::move(receive), std::move(failed));
}

void AssetsManager::receiveClipLibrary(const std::string& name, const AssetLoad& load,
                                       const Callback<engine::ClipView*>& done,
                                       const Failed& failed) {
    const auto kept = _clipLibraries.find(name);
    // A second loadVectorClip for the same name puts its own load into the entry. The file of the
    // earlier load then no longer matches and is dropped, so an old library cannot replace a newer
    // one.
    if (kept == _clipLibraries.end() || kept->second.load.get() != &load) {
        return;
    }
    std::string error;
    auto library = engine::ClipLibrary::read(load.result().text, &error);
    if (!library) {
        // The entry stays without library and root, so hasVectorClips keeps answering false for
        // this name.
        failed(Failure{.kind = Failure::Kind::Damaged, .message = error});
        return;
    }
    kept->second.library = std::make_shared<const engine::ClipLibrary>(std::move(*library));
    kept->second.root = viewOf(kept->second.library, *kept->second.library->mainClip());
    kept->second.root->stopAll();
    done(kept->second.root.get());
}

void AssetsManager::loadVectorClips(const std::vector<VectorClipEntry>& entries) {
    for (const VectorClipEntry& entry : entries) {
        loadVectorClip(entry.name, entry.path,
                       {this, [](engine::ClipView*) { engine::Console::log("onComplete"); }},
                       {this, [](const Failure&) { engine::Console::log("onError"); }});
    }
}

engine::ClipView* AssetsManager::getVectorClip(std::string_view name) const {
    const auto found = _clipLibraries.find(name);
    return found == _clipLibraries.end() ? nullptr : found->second.root.get();
}

bool AssetsManager::hasVectorClips(const std::vector<VectorClipEntry>& entries) const {
    // An empty list gives true.
    return std::all_of(entries.begin(), entries.end(), [this](const VectorClipEntry& entry) {
        return getVectorClip(entry.name) != nullptr;
    });
}

engine::Ref<engine::ClipView> AssetsManager::makeClip(std::string_view clipName) const {
    // The map is walked in name order and the first match wins: a clip found in both "a" and "b"
    // comes from "a". Libraries that are not in yet are passed over.
    for (const auto& [name, kept] : _clipLibraries) {
        if (const engine::ClipData* clip = kept.library ? kept.library->clip(clipName) : nullptr) {
            return viewOf(kept.library, *clip);
        }
    }
    return nullptr;
}

engine::Ref<engine::ClipView> AssetsManager::viewOf(
    std::shared_ptr<const engine::ClipLibrary> library, const engine::ClipData& clip) const {
    auto view = engine::make<engine::ClipView>(
        std::move(library), clip, [this](std::string_view texture) { return getTexture(texture); });
    if (_clipTextMaker) {
        view->setTextMaker(_clipTextMaker);
    }
    return view;
}

void AssetsManager::setClipTextMaker(std::shared_ptr<engine::ClipTextMaker> maker) {
    _clipTextMaker = std::move(maker);
}

} // namespace core
