#pragma once

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// The red bubble on the deal button, which shows 1 while the introductory deal may be bought.
class DealsNotification : public engine::Sprite {
public:
    explicit DealsNotification(bool listen = true);

    /// Shows the number; the bubble is visible exactly while it is above 0.
    void setValue(int value);
    int value() const { return _value; }

protected:
    void onCreate() override;

private:
    void refresh();

    bool _listen;
    int _value = 0;
    engine::Ref<engine::Image> _bubble;
    engine::Ref<engine::TextField> _txtGifts;
};

} // namespace fendle
