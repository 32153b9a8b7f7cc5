/*
 * Builds a score box from a frame, a photo and a score field, then refills the same parts on each
 * update. A refill looks up the friend's best score, writes it in short form, sets the text at the
 * bottom of the frame and returns the full number, so that the card can compare two boxes. Without
 * a friend the box hides and counts as 0.
 */
#include "fendle/view/components/LevelFriend.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/StringUtil.h"
#include "fendle/Context.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/view/components/FriendPhoto.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view FRAME = "levelFriendBest";
constexpr const char* PICTURE = "LevelFriend.picture";

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

} // namespace

LevelFriend::LevelFriend() {
    _container = engine::make<engine::Image>(texture(FRAME));
    addChild(_container);
    _photo = FriendPhoto::add(*this, FriendPhoto::into(PICTURE), "");
    _txtScore = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value("LevelFriend.txtScore")));
    addChild(_txtScore);
    setTouchable(false);
}

int LevelFriend::update(const std::optional<FriendVO>& friendVO, int level, bool isBest) {
    if (!friendVO) {
        setVisible(false);
        return 0;
    }
    setVisible(true);
    const int score = Context::friendsModel().getBestScore(friendVO->userId, level);
    _txtScore->setText(core::StringUtil::compressNumber(score));
    const auto offset = core::LayoutManager::askPoint(Value("LevelFriend.txtScore.offset"));
    // Placed again after each new text, since a longer or shorter number changes the field's
    // extent; a layout without an offset means no shift.
    core::AlignUtil::centerBottom(_container, _txtScore, offset.value_or(engine::Point{}));
    // Without the connection the photo is left as it was.
    if (Context::isFBConnected()) {
        FriendPhoto::show(*_photo, FriendPhoto::into(PICTURE), friendVO->photoPath);
    }
    // Callers that leave out the flag clear the mark of the last fill here, so a mark set
    // afterwards must follow the update.
    setIsBest(isBest);
    return score;
}

void LevelFriend::setIsBest(bool best) {
    _isBest = best;
    _container->setTexture(texture(FRAME));
}

} // namespace fendle
