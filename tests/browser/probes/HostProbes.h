#pragma once

#include <string>
#include <vector>

#include "engine/base/Actor.h"

namespace probes {

/// Lets the page try each of the browser host's services, so that the browser test can see them
/// work end to end: files, HTTP, pictures, sound, the store, the launch parameters, addresses and
/// full screen.
///
/// The page calls `window.vovuzazuz.callback("probe.<service>", ...)`, and each answer comes
/// back, as JSON, through the page's function `probeAnswer(service, answer)`.
class HostProbes : public engine::Actor {
public:
    void expose();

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

    static void answer(const std::string& service, const std::string& json);
};

} // namespace probes
