/*
 * Shows one row per supported language and applies the chosen one to the user model and the game
 * server. Rows, radio buttons and SUPPORTED_LOCALES share one order, so the group's selected index
 * leads straight to the item and its code. A tap on a row reaches the group through its toggle
 * button, and the group reports back to onChoice, which applies at once on mobile but leaves it to
 * the select button elsewhere. The _created flag keeps marks set by the code itself from being
 * taken for the player's choice.
 */
#include "fendle/view/panels/LocalesPanel.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Quad.h"
#include "engine/scene/SliceImage.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view SELECTION_SOUND = "selection";
constexpr char NAME_SEPARATOR = ',';

// Splits at commas without trimming or dropping anything, so positions stay in step with the
// locale codes. "A,,B" gives three names with an empty one in the middle, and an empty text gives
// one empty name.
std::vector<std::string> namesOf(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    for (const char letter : text) {
        if (letter == NAME_SEPARATOR) {
            names.push_back(name);
            name.clear();
        } else {
            name += letter;
        }
    }
    // No separator follows the last name, so it is still waiting here when the loop ends.
    names.push_back(name);
    return names;
}

// Layout rows are numbered from 1, so index 0 leads to ".locale1".
std::string rowPath(const std::string& branch, std::size_t index) {
    return branch + ".locale" + std::to_string(index + 1);
}

} // namespace

LocaleItem::LocaleItem(std::string locale, const std::string& name) : _locale(std::move(locale)) {
    const std::string branch = PanelParts::branch("LocaleItem");
    PanelParts::image(*this, "panels/localeItem", branch + ".support");
    // The locale parameter was moved from in the initialiser list, so the texture name has to come
    // from the member.
    PanelParts::image(*this, "flags/" + _locale, branch + ".flag");
    PanelParts::text(*this, branch + ".txtLocale", name);
    const core::AssetsManager& assets = Context::assetsManager();
    _selectedButton = core::Button::createToggleButton(assets.getTexture("emptyCheckMark"),
                                                       assets.getTexture("panels/checkMark"));
    core::LayoutManager::position(_selectedButton.get(), Value(branch + ".selectedButton"));
    addChild(_selectedButton);
    listen(this, engine::TouchEvent::TOUCH,
           [this](const engine::TouchEvent& event) { onRowTouch(event); });
}

// Only the start of a touch counts, so holding or dragging does not choose again. A row whose
// button takes no touches stays silent and does nothing.
void LocaleItem::onRowTouch(const engine::TouchEvent& event) {
    if (event.getTouch(this, engine::TouchPhase::Began) == nullptr ||
        !_selectedButton->touchable()) {
        return;
    }
    Context::soundsManager().playSound(SELECTION_SOUND);
    // Stands in for a press on the check mark itself, so the choice goes through the button's own
    // event wherever the row was touched.
    _selectedButton->dispatch(engine::Event::TRIGGERED);
}

void LocalesPanel::init() {
    if (Context::isMobile()) {
        transition = core::PanelTransition::both({.alpha = 0});
    }
    Panel::init();
}

// An initObj that is not an object, as when the panel is opened without data, counts as not coming
// from the start screen.
bool LocalesPanel::fromStartScreen() const {
    return initObj.isObject() && initObj["fromStartScreen"].asBool();
}

// The flag is raised last because makeItems marks the current language. Were it already set on
// mobile, that mark could be applied as a choice and close the panel while it was opening.
void LocalesPanel::createChildren() {
    layOut();
    Panel::createChildren();
    _created = true;
}

void LocalesPanel::layOut() {
    _shape.note();
    const std::string branch = PanelParts::branch("LocalesPanel");
    if (Context::isMobile()) {
        // Added first so that it lies behind the rest of the content.
        auto overlay = engine::make<engine::Quad>(core::AlignUtil::STAGE_WIDTH,
                                                  core::AlignUtil::STAGE_HEIGHT, 0x000000);
        overlay->setAlpha(core::LayoutManager::ask(branch + ".overlay.alpha").asNumber());
        addChild(overlay);
    } else {
        // The card is cut into nine so that its crust keeps its width at any size.
        auto back = engine::make<engine::SliceImage>(
            Context::assetsManager().getTexture("panels/panelBack"),
            core::LayoutManager::askRectangle(Value(branch + ".support.grid")));
        core::LayoutManager::apply(back.get(), Value(branch + ".support"));
        addChild(back);
    }
    PanelParts::image(*this, "panels/panelHeader", branch + ".header");
    PanelParts::text(*this, branch + ".txtTitle", PanelParts::lang("panel_locales_title"));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    makeItems(branch);
    // On mobile _selectButton stays null, which is why apply tests it before use.
    if (!Context::isMobile()) {
        _selectButton =
            PanelParts::button(*this, "panels/shareButton", branch + ".selectButton",
                               PanelParts::lang("button_select"), {this, [this] { apply(); }});
    }
    PanelParts::image(*this,
                      Context::isMobile() ? "panels/gingermanDecor" : "panels/blueGlorpDecor",
                      branch + ".decor1")
        ->setTouchable(false);
    if (Context::isMobile()) {
        placeRows();
    }
}

void LocalesPanel::makeItems(const std::string& branch) {
    const std::vector<std::string> names = namesOf(PanelParts::lang("panel_locales"));
    _group = std::make_unique<core::RadioGroup>(std::vector<core::Button*>{},
                                                engine::Callback<>{this, [this] { onChoice(); }});
    const std::string& current = Context::langManager().locale();
    for (std::size_t index = 0; index < SUPPORTED_LOCALES.size(); ++index) {
        const std::string& code = SUPPORTED_LOCALES[index];
        // Missing names fall back to the code: with two names and three codes, the third row is
        // labelled with its code.
        auto item = engine::make<LocaleItem>(code, index < names.size() ? names[index] : code);
        core::LayoutManager::position(item.get(), Value(rowPath(branch, index)));
        addChild(item);
        // Buttons join the group in the order in which items join _items. Both apply and onResize
        // use the group's index to look up an item, so the two orders must not drift apart.
        _group->addButton(item->selectedButton());
        // Coming from the start screen, no row is marked beforehand, so the choice is left open.
        if (!fromStartScreen() && code == current) {
            _group->setSelectedButton(item->selectedButton());
        }
        _items.push_back(item);
    }
}

void LocalesPanel::onResize() {
    if (!_shape.changed()) {
        return;
    }
    // Laid out anew for the stage's new shape, the row that the player marked still marked;
    // marking it again applies nothing.
    const int chosen = _group ? _group->selectedIndex() : -1;
    // The old value is put back at the end instead of plain true, so a resize before the first
    // build is finished does not let onChoice apply too early.
    const bool created = _created;
    _created = false;
    _items.clear();
    // The group was given plain pointers to the rows' buttons, so it goes before the children are
    // removed.
    _group.reset();
    _selectButton = nullptr;
    removeChildren(0, -1, true);
    layOut();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < _items.size()) {
        _group->setSelectedButton(_items[static_cast<std::size_t>(chosen)]->selectedButton());
    }
    _created = created;
}

// Computes each y afresh from the layout, so calling it again does not add the offset twice. A row
// laid out at 200 on a stage with an offset of 30 lands at 230.
void LocalesPanel::placeRows() {
    const std::string branch = PanelParts::branch("LocalesPanel");
    const int offset = PanelParts::stageOffsetY();
    for (std::size_t index = 0; index < _items.size(); ++index) {
        _items[index]->setY(core::LayoutManager::ask(rowPath(branch, index) + ".y").asNumber() +
                            offset);
    }
}

void LocalesPanel::onChoice() {
    if (_created && Context::isMobile()) {
        apply();
    }
}

void LocalesPanel::apply() {
    if (_selectButton) {
        _selectButton->setIsEnabled(false);
    }
    const int chosen = _group->selectedIndex();
    // With no row marked, the default locale is applied.
    const std::string code =
        chosen >= 0 ? _items[static_cast<std::size_t>(chosen)]->locale() : SetupMap::DEFAULT_LOCALE;
    UserModel& user = Context::userModel();
    // The model and the server hear only of a real change. Choosing the language already in use
    // just closes the panel.
    if (code != user.locale()) {
        user.setLocale(code);
        if (Context::hasCallsMap()) {
            Context::callsMap().changeLocale(code);
        }
    }
    close();
}

void LocalesPanel::onClose() {
    // The first run goes on into level 1 for every player, guest or not, who came from Play.
    if (Context::isMobile() && SetupMap::FIRST_RUN && fromStartScreen()) {
        core::ScreenEvent request;
        request.screenName = "gameScreen";
        // Has the same shape as the request sent by Play in LevelStartPanel, with an empty booster
        // list.
        request.initObj = Value::object({{"level", 1}, {"boosters", Value::list({})}});
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, request);
    }
}

void LocalesPanel::onDispose() {
    _group.reset();
    Panel::onDispose();
}

} // namespace fendle
