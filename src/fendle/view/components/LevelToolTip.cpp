/*
 * Builds the card's parts once from the layout and refills them for each level shown. A fill sets
 * the mode and number, stars, thumbnail and scores, and places the card last, because the
 * placement measures what the fill has produced. The pointer's tip serves as the card's pivot, so
 * moving the card to a stage point puts that tip there, and flipping or shifting the pointer moves
 * the card around the point.
 */
#include "fendle/view/components/LevelToolTip.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "fendle/Context.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr int STAR_COUNT = 3;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

// Halves go up for negative numbers too: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

} // namespace

LevelToolTip::LevelToolTip() {
    _support = engine::make<engine::Image>(texture("levelToolTip"));
    addChild(_support);
    _pointer = engine::make<engine::Image>(texture("levelToolTipPointer"));
    // The pivot is the middle of the bottom edge, the tip, so a half turn swings the image about
    // the tip and leaves the tip where it is.
    _pointer->setPivot(std::trunc(_pointer->width() / 2), _pointer->height());
    _pointer->setVisible(false);
    addChild(_pointer);
    // The picture of level 1 only fills the place until the first update.
    _gameMode = engine::make<engine::Image>(texture(Context::levelsModel().getModeTexture(1)));
    if (const auto place = core::LayoutManager::askRectangle(Value("LevelToolTip.gameMode"))) {
        core::AlignUtil::fit(*place, _gameMode.get());
    }
    addChild(_gameMode);
    _txtLevelNo = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value("LevelToolTip.txtLevelNo")));
    addChild(_txtLevelNo);
    _starsGroup =
        engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT,
                                  core::LayoutManager::ask("LevelToolTip.stars.gap").asNumber());
    for (int star = 0; star < STAR_COUNT; ++star) {
        auto image = engine::make<engine::Image>(texture("emptyStar"));
        _starsGroup->addChild(image.get());
        // The group shows the stars, and this list keeps them in order, so that a refill can reach
        // each by its number.
        _stars.push_back(image);
    }
    core::LayoutManager::position(_starsGroup.get(), Value("LevelToolTip.stars"));
    addChild(_starsGroup);
    _levelThumbnail = engine::make<LevelThumbnail>();
    core::LayoutManager::position(_levelThumbnail.get(), Value("LevelToolTip.levelThumbnail"));
    addChild(_levelThumbnail);
    _myLevelScore = engine::make<LevelFriend>();
    core::LayoutManager::apply(_myLevelScore.get(), Value("LevelToolTip.myLevelScore"));
    addChild(_myLevelScore);
    _opponentScore = engine::make<LevelFriend>();
    core::LayoutManager::apply(_opponentScore.get(), Value("LevelToolTip.opponentScore"));
    addChild(_opponentScore);
    setTouchable(false);
}

void LevelToolTip::update(int level, engine::Point stagePosition) {
    updateMode(level);
    updateStars(level);
    _levelThumbnail->update(level);
    updateScores(level);
    place(stagePosition);
}

void LevelToolTip::updateMode(int level) {
    const std::string name = Context::levelsModel().getModeTexture(level);
    if (!Context::assetsManager().hasTexture(name)) {
        return;
    }
    _gameMode->setTexture(texture(name));
    // The last fitting left its own scale and size, so both are reset to the new texture's before
    // it is fitted into the same rectangle.
    _gameMode->setScale(1);
    _gameMode->readjustSize();
    if (const auto place = core::LayoutManager::askRectangle(Value("LevelToolTip.gameMode"))) {
        core::AlignUtil::fit(*place, _gameMode.get());
    }
    _txtLevelNo->setText(PanelParts::lang("levelTooltip_level", level));
}

void LevelToolTip::updateStars(int level) {
    const int won = Context::userModel().getLevelStars(level);
    for (int star = 0; star < STAR_COUNT; ++star) {
        engine::Image& image = *_stars[static_cast<std::size_t>(star)];
        // With 2 stars won, stars 0 and 1 are full and star 2 is empty.
        image.setTexture(texture(star < won ? "fullStar" : "emptyStar"));
        image.readjustSize();
    }
    // Laid out after all textures are set, since full and empty stars may differ in size.
    _starsGroup->layOut();
}

void LevelToolTip::updateScores(int level) {
    FriendsModel& friends = Context::friendsModel();
    const int mine = _myLevelScore->update(friends.myself(), level);
    const std::vector<FriendVO> leaders = friends.getTopScoresProvider(level, false);
    const std::optional<FriendVO> leader =
        leaders.empty() ? std::nullopt : std::optional<FriendVO>(leaders.front());
    const int theirs = _opponentScore->update(leader, level);
    // Marked only after both updates, because each of them clears its own box's mark. On a tie
    // neither is marked; without a leader theirs is 0, so any positive score of the player's is
    // the best.
    _myLevelScore->setIsBest(mine > theirs);
    _opponentScore->setIsBest(theirs > mine);
}

void LevelToolTip::place(engine::Point stagePosition) {
    double distance = std::trunc(core::LayoutManager::ask("LevelToolTip.distance").asNumber());
    // Measured in the card's own space, so where the card stood at the last hover does not matter.
    const engine::Rectangle extent = getBounds(this);
    const double halfWidth = extent.width / 2;
    // With a card 200 high, a level at y 240 lies under the limit of 250, so the card goes below
    // it and the pointer turns upward.
    if (stagePosition.y < extent.height + TOP_MARGIN) {
        _pointer->setRotation(std::numbers::pi);
        // With a pointer 20 high the tip lies at 2 - 20 = -18, above the card, and its base
        // reaches 2 units into it.
        _pointer->setY(POINTER_OVERLAP - _pointer->height());
        distance = -distance;
    } else {
        _pointer->setRotation(0);
        // With a card 200 high and a pointer of 20, the tip lies at 218 and the base at 198, again
        // 2 units inside.
        _pointer->setY(_support->height() + _pointer->height() - POINTER_OVERLAP);
    }
    const double middle = _support->width() / 2;
    if (stagePosition.x < halfWidth + SIDE_MARGIN) {
        // Moving the tip left moves the card right: on a card 300 wide the tip goes from 150 to
        // 110, so the card reaches 110 to the left of the level and 190 to the right.
        _pointer->setX(middle - SIDE_SHIFT);
    } else if (core::AlignUtil::stageRect().right() - stagePosition.x < halfWidth + SIDE_MARGIN) {
        _pointer->setX(middle + SIDE_SHIFT);
    } else {
        _pointer->setX(middle);
    }
    // The pivot is taken from the pointer, so it has to follow both choices above.
    setPivot(roundHalfUp(_pointer->x()), roundHalfUp(_pointer->y()));
    setPosition(roundHalfUp(stagePosition.x), roundHalfUp(stagePosition.y + distance));
}

void LevelToolTip::close() {
    removeFromParent();
}

void LevelToolTip::onDispose() {
    removeChildren(0, -1, true);
    Sprite::onDispose();
}

} // namespace fendle
