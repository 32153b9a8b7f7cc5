#include "fendle/view/components/LevelFriend.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/StringUtil.h"
#include "fendle/Context.h"
#include "fendle/model/FriendsModel.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view FRAME = "levelFriendBest";

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

} // namespace

LevelFriend::LevelFriend() {
    _container = engine::make<engine::Image>(texture(FRAME));
    addChild(_container);
    _photo = engine::make<engine::Image>(texture("anonymous"));
    fitPhoto();
    addChild(_photo);
    _txtScore = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value("LevelFriend.txtScore")));
    addChild(_txtScore);
    setTouchable(false);
}

void LevelFriend::fitPhoto() {
    _photo->readjustSize();
    _photo->setScale(1);
    if (const auto place = core::LayoutManager::askRectangle(Value("LevelFriend.picture"))) {
        core::AlignUtil::fit(*place, _photo.get());
    }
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
    core::AlignUtil::centerBottom(_container, _txtScore, offset.value_or(engine::Point{}));
    if (Context::isFBConnected()) {
        fitPhoto();
        Context::assetsManager().loadPhoto(friendVO->photoPath, _photo.get());
    }
    setIsBest(isBest);
    return score;
}

void LevelFriend::setIsBest(bool best) {
    _isBest = best;
    _container->setTexture(texture(FRAME));
}

} // namespace fendle
