/*
 * Hands encoded pictures to the page's script and turns the pixels that come back into
 * premultiplied bitmaps. The callback waits in a map under a number that the script returns with
 * its answer, and the single live instance is where that answer finds it.
 */
#include "hosts/browser/BrowserImages.h"

#include <algorithm>

#include <emscripten/emscripten.h>

#include "hosts/browser/Premultiply.h"
#include "hosts/common/Later.h"
#include "hosts/common/PictureSize.h"

extern "C" {
void browser_image_decode(int id, const std::uint8_t* bytes, int length);

EMSCRIPTEN_KEEPALIVE void browser_image_done(int id, int width, int height,
                                             const std::uint8_t* pixels) {
    hosts::BrowserImages::finish(id, width, height, pixels);
}
}

namespace hosts {

BrowserImages::BrowserImages() {
    _instance = this;
}

BrowserImages::~BrowserImages() {
    _instance = nullptr;
}

void BrowserImages::decode(engine::Bytes encoded,
                           engine::Callback<const engine::Result<engine::Bitmap>&> done) {
    if (auto refused = refusePicture(encoded)) {
        later(std::move(done), engine::Result<engine::Bitmap>(*refused));
        return;
    }
    const int id = _nextId++;
    _waiting[id] = std::move(done);
    // The bytes go when this method returns, so the script must copy them during the call.
    browser_image_decode(id, encoded.data(), static_cast<int>(encoded.size()));
}

void BrowserImages::finish(int id, int width, int height, const std::uint8_t* pixels) {
    if (!_instance) {
        return;
    }
    const auto found = _instance->_waiting.find(id);
    if (found == _instance->_waiting.end()) {
        return;
    }
    // Out of the map before it is called, so a callback may decode another picture, and a second
    // answer for this id is ignored.
    const auto done = std::move(found->second);
    _instance->_waiting.erase(found);
    if (!pixels || width <= 0 || height <= 0) {
        done(engine::Failure{.kind = engine::Failure::Kind::Damaged, .message = "Not a picture"});
        return;
    }
    engine::Bitmap bitmap(width, height);
    // The bitmap's size sets how much is read, so the script must supply pixels for the full width
    // and height.
    std::copy_n(pixels, bitmap.pixels.size(), bitmap.pixels.begin());
    premultiply(bitmap);
    done(std::move(bitmap));
}

} // namespace hosts
