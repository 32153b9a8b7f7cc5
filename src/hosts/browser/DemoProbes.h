#pragma once

#include <string>
#include <vector>

#include "engine/base/Actor.h"

namespace hosts {

/// Lets the page try each of the host's services while the demo runs, so that a test in the
/// browser can see them work end to end.
///
/// The page calls `window.vovuzazuz.callback("demo.<service>", ...)`, and each answer comes
/// back, as JSON, through the page's function `demoAnswer(service, answer)`.
class DemoProbes : public engine::Actor {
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

} // namespace hosts
