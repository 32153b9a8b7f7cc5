#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {

/// A headless host of the device given, with the tweens' runner on its clock.
struct ShellHost {
    explicit ShellHost(hosts::DeviceProfile::Kind device) : host({.device = device}) {}

    hosts::HeadlessHost host;
    engine::Tweener tweener;
};

/// A context of the build given, on a headless host of the device given, whose root stands on
/// a stage of its own; the map registers what the test reaches.
class ShellContext : public ShellHost {
public:
    ShellContext(bool mobile, const Context::InstanceMap& map,
                 hosts::DeviceProfile::Kind device = hosts::DeviceProfile::Kind::Android)
        : ShellHost(device) {
        Context::registerEnvironment(mobile ? Context::MOBILE_ENVIRONMENT : "");
        stage->addChild(root.get());
        context = std::make_unique<Context>(*root, map);
    }
    ~ShellContext() {
        context.reset();
        Context::registerEnvironment("");
    }

    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(760, 650);
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::unique_ptr<Context> context;
};

} // namespace fendle
