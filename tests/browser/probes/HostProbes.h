#pragma once

#include <string>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/host/Input.h"

namespace probes {

/// Lets the page try each of the browser host's services, so that the browser test can see them
/// work end to end: files, HTTP, pictures, sound, the store, the launch parameters, addresses,
/// full screen, and the strokes of the mouse and the fingers.
///
/// The page calls `window.vovuzazuz.callback("probe.<service>", ...)`, and each answer comes
/// back, as JSON, through the page's function `probeAnswer(service, answer)`.
class HostProbes : public engine::Actor {
public:
    void expose();
    /// Hears the pointers that the host hands the program.
    void pointer(const engine::PointerInput& input);

private:
    using Arguments = std::vector<std::string>;

    void readAsset(const Arguments& arguments);
    void send(const Arguments& arguments);
    void decodeImage(const Arguments& arguments);
    void playSound(const Arguments& arguments);
    void store(const Arguments& arguments);
    void parameters();
    void openAddress(const Arguments& arguments);
    void fullScreen(const Arguments& arguments);
    void strokes();

    /// A press from touching down to lifting off, in the drawable's pixels.
    struct Stroke {
        int id = 0;
        engine::Point from;
        engine::Point to;
        bool ended = false;
    };
    std::vector<Stroke> _strokes;

    static void answer(const std::string& service, const std::string& json);
};

} // namespace probes
