#pragma once

#include <string_view>
#include <vector>

#include "engine/data/Value.h"
#include "fendle/model/vos/ProfileVO.h"

namespace fendle {

/// The player's profile: the trophies won. It comes with the player's data; on mobile it is also
/// kept in the active account's local record, written after every load and every trophy.
///
/// A trophy is awarded once: awarding it again changes nothing and queues nothing.
class ProfileModel {
public:
    /// The key of the profile in the account's local record.
    static constexpr std::string_view STORE_KEY = "profile";

    /// Takes the profile section of the player's data; a missing one gives no trophies.
    void loadProfile(const engine::Value& section);
    /// Appends the trophy and tells the server; false when the player had it already.
    bool awardTrophy(int trophyId);

    const std::vector<int>& trophies() const { return _profile.trophies; }

private:
    void store();

    ProfileVO _profile;
};

} // namespace fendle
