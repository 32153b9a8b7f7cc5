/*
 * Keeps the profile in memory and, on mobile, mirrors it to the local record; loading and awarding
 * both pass through store(), so the record follows the change at once.
 */
#include "fendle/model/ProfileModel.h"

#include <algorithm>

#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "fendle/Context.h"

namespace fendle {

void ProfileModel::loadProfile(const engine::Value& section) {
    _profile = ProfileVO::from(section);
    store();
}

bool ProfileModel::awardTrophy(int trophyId) {
    std::vector<int>& won = _profile.trophies;
    if (std::find(won.begin(), won.end(), trophyId) != won.end()) {
        return false;
    }
    // With trophies {3, 5}, awarding 5 has already returned false above, while awarding 8 gives
    // {3, 5, 8}.
    won.push_back(trophyId);
    store();
    Context::serverQueue().enqueueCall(core::QueuedCalls::AWARD_TROPHY,
                                       engine::Value::list({trophyId}));
    return true;
}

void ProfileModel::store() {
    if (!Context::isMobile()) {
        return;
    }
    core::StorageManager& storage = Context::storageManager();
    storage.getUserData().set(STORE_KEY, _profile.toObject());
    storage.flushData();
}

} // namespace fendle
