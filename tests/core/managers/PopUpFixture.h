#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/events/PanelEvent.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"

namespace core {

/// A pop-up of 200 by 100 units that notes what happens to it.
class NotedPanel : public Panel {
public:
    std::vector<std::string>* notes = nullptr;
    /// Asks to be closed while it is being built.
    bool closesWhileBuilding = false;
    /// Leaves the base's building for `finishBuilding`, as a pop-up that waits for a load.
    bool waitsForContent = false;

    void finishBuilding() { Panel::createChildren(); }
    engine::Quad* content() const { return _content; }

protected:
    void createChildren() override {
        _content = engine::make<engine::Quad>(200, 100, 0xfff0d0);
        addChild(_content);
        if (closesWhileBuilding) {
            // The pop-up is gone when the callback runs, so something else owns it.
            close({engine::Owner::forever(), [notes = notes] { notes->push_back("closed"); }});
        }
        if (!waitsForContent) {
            Panel::createChildren();
        }
    }
    void onClose() override { note("onClose"); }

private:
    void note(const std::string& what) {
        if (notes) {
            notes->push_back(what);
        }
    }

    engine::Ref<engine::Quad> _content;
};

/// How the fixture makes a noted pop-up.
struct PanelMaking {
    const char* name = "panel";
    bool closesWhileBuilding = false;
    bool waitsForContent = false;
};

/// The panels layer of a web stage of 760 by 650, with a virtual clock.
struct PopUps : testing::Test {
    /// Before the manager is made, which takes its transitions from the stage's size.
    static bool setWebStage() {
        AlignUtil::STAGE_WIDTH = 760;
        AlignUtil::STAGE_HEIGHT = 650;
        AlignUtil::ROUND_COORDINATES = true;
        return true;
    }

    /// Makes a noted pop-up through the manager.
    engine::Ref<NotedPanel> open(PanelOptions options = {}, PanelMaking making = {}) {
        const auto made = popUps.createPanel(
            [&] {
                auto panel = engine::make<NotedPanel>();
                panel->setName(making.name);
                panel->notes = &notes;
                panel->closesWhileBuilding = making.closesWhileBuilding;
                panel->waitsForContent = making.waitsForContent;
                return engine::Ref<Panel>(panel);
            },
            std::move(options));
        return engine::Ref<NotedPanel>(static_cast<NotedPanel*>(made.get()));
    }

    engine::DisplayObjectContainer* panelsLayer() const {
        return layers.getLayer(LayersManager::PANELS_LAYER);
    }

    /// The names of the panels layer's children, bottom first; the backdrop is "backdrop".
    std::vector<std::string> panelsLayerOrder() const {
        std::vector<std::string> names;
        for (int i = 0; i < panelsLayer()->numChildren(); ++i) {
            const auto* child = panelsLayer()->getChildAt(i);
            names.push_back(child == popUps.backgroundScreen() ? "backdrop" : child->name());
        }
        return names;
    }

    /// Runs frames until that many milliseconds have passed.
    void runFor(std::int64_t milliseconds) {
        const std::int64_t end = clock.now() + milliseconds;
        while (clock.now() < end) {
            clock.advanceTo(std::min(end, clock.now() + 33));
            clock.runFrame();
        }
    }

    /// Listens on a pop-up for the two transition notices.
    void noteTransitions(Panel* panel) {
        scope.listen(panel, PanelEvent::ON_OPEN_TRANSITION_COMPLETE,
                     [this] { notes.push_back("opened"); });
        scope.listen(panel, PanelEvent::ON_CLOSE_TRANSITION_START,
                     [this] { notes.push_back("closing"); });
    }

    bool webStage = setWebStage();
    engine::Clock clock;
    engine::Tweener tweener;
    engine::Scope scope;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(760, 650);
    LayersManager layers{stage};
    PopUpManager popUps{&layers, LayersManager::PANELS_LAYER};
    std::vector<std::string> notes;
};

} // namespace core
