#pragma once

#include <map>

#include "engine/host/Images.h"

namespace engine {

/// Pictures decoded by the browser's own decoders.
class BrowserImages : public Images {
public:
    BrowserImages();
    ~BrowserImages() override;
    BrowserImages(const BrowserImages&) = delete;
    BrowserImages& operator=(const BrowserImages&) = delete;

    void decode(Bytes encoded, Callback<const Result<Bitmap>&> done) override;

    /// From the page's script: the colours as the canvas gives them, or no pixels for a failure.
    static void finish(int id, int width, int height, const std::uint8_t* pixels);

private:
    static inline BrowserImages* _instance = nullptr;
    std::map<int, Callback<const Result<Bitmap>&>> _waiting;
    int _nextId = 1;
};

} // namespace engine
