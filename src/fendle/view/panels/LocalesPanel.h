#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "core/ui/RadioGroup.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

/// One language of the languages panel: its flag, its name and a check mark. A touch anywhere
/// on the row chooses it.
class LocaleItem : public engine::Sprite {
public:
    LocaleItem(std::string locale, const std::string& name);

    const std::string& locale() const { return _locale; }
    core::Button* selectedButton() const { return _selectedButton.get(); }

private:
    void onRowTouch(const engine::TouchEvent& event);

    std::string _locale;
    engine::Ref<core::Button> _selectedButton;
};

/// Lets the player choose the language of the game's texts. The choice is kept for the player
/// and told to the game server. On mobile a tap on a language applies it; on the web the check
/// mark moves and the select button applies it.
///
/// On a first run the mobile start screen opens it before the first level, and closing it then
/// goes on into level 1, whatever the player's account. On mobile it covers the stage, and lays
/// itself out anew when the device turns.
class LocalesPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "localesPanel";
    static inline std::vector<std::string> SUPPORTED_LOCALES;

    void init() override;
    void onResize() override;

    const std::vector<engine::Ref<LocaleItem>>& items() const { return _items; }
    core::Button* selectButton() const { return _selectButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }

protected:
    void createChildren() override;
    /// However the panel closes, a first run from Play goes on into level 1.
    void onClose() override;
    void onDispose() override;

private:
    bool fromStartScreen() const;
    /// Builds the content for the stage's present shape.
    void layOut();
    void makeItems(const std::string& branch);
    /// Keeps the rows centred on a stage taller than the layout's.
    void placeRows();
    void onChoice();
    void apply();

    std::vector<engine::Ref<LocaleItem>> _items;
    std::unique_ptr<core::RadioGroup> _group;
    engine::Ref<core::Button> _selectButton;
    engine::Ref<core::Button> _closeButton;
    bool _created = false;
    PanelParts::StageShape _shape;
};

} // namespace fendle
