#pragma once

#include <map>

#include "engine/host/Images.h"

namespace hosts {

/// Pictures decoded by the browser's own decoders.
class BrowserImages : public engine::Images {
public:
    BrowserImages();
    ~BrowserImages() override;
    BrowserImages(const BrowserImages&) = delete;
    BrowserImages& operator=(const BrowserImages&) = delete;

    void decode(engine::Bytes encoded,
                engine::Callback<const engine::Result<engine::Bitmap>&> done) override;

    /// From the page's script: the colours as the canvas gives them, or no pixels for a failure.
    static void finish(int id, int width, int height, const std::uint8_t* pixels);

private:
    static inline BrowserImages* _instance = nullptr;
    std::map<int, engine::Callback<const engine::Result<engine::Bitmap>&>> _waiting;
    int _nextId = 1;
};

} // namespace hosts
