#pragma once

#include <memory>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/model/vos/LockVO.h"

namespace engine {
class Timeline;
}

namespace fendle {

/// The sign of a zone lock on the world map: a padlock with its caption. While active it
/// jiggles and a touch on the padlock opens the zone unlock panel for its lock; while inactive
/// it stands hidden and at rest. The map decides which at each update.
class MapLock : public engine::Sprite {
public:
    explicit MapLock(const LockVO& lockVO);

    bool active() const { return _active; }
    /// Activating an active lock again changes nothing: one jiggle and one touch action run.
    void setActive(bool active);
    int lockNo() const { return _lockVO.lockNo; }
    const LockVO& lockVO() const { return _lockVO; }
    engine::Image* lock() const { return _lock.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void activate();
    void deactivate();
    void placeLock();

    LockVO _lockVO;
    bool _active = false;
    engine::Ref<engine::Image> _lock;
    engine::Ref<engine::TextField> _txtUnlock;
    std::shared_ptr<engine::Timeline> _jiggle;
};

} // namespace fendle
