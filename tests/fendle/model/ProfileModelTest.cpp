/*
 * Checks that a trophy is awarded and queued for the server once, and that on mobile the profile
 * is also saved in the account's record.
 */
#include <gmock/gmock.h>

#include "ModelsFixture.h"
#include "fendle/model/ProfileModel.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;

struct ProfileModelTest : ModelsFixture {
    ProfileModel profile;
};

TEST_F(ProfileModelTest, AwardsATrophyOnceAndTellsTheServerOnce) {
    start();
    // An undefined profile loads as one without trophies.
    profile.loadProfile(Value());
    EXPECT_TRUE(profile.trophies().empty());
    EXPECT_TRUE(profile.awardTrophy(4));
    EXPECT_FALSE(profile.awardTrophy(4));
    EXPECT_TRUE(profile.awardTrophy(2));
    // Trophies keep the order of their award. The repeated 4 adds neither an entry nor a server
    // call.
    EXPECT_THAT(profile.trophies(), ElementsAre(4, 2));
    EXPECT_THAT(queuedCalls(),
                ElementsAre("ProfileService.awardTrophy", "ProfileService.awardTrophy"));
    EXPECT_EQ(queuedParams(0), Value::list({4}));
}

TEST_F(ProfileModelTest, OnMobileKeepsTheProfileInTheAccountsRecord) {
    start();
    profile.loadProfile(Value::object({{"trophies", Value::list({1})}}));
    EXPECT_FALSE(storage->getUserData().has(ProfileModel::STORE_KEY));

    Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
    profile.loadProfile(Value::object({{"trophies", Value::list({1})}}));
    profile.awardTrophy(3);
    // The same profile object saved nothing before the switch to mobile. The record now holds the
    // loaded trophy and the new one.
    EXPECT_EQ(storage->getUserData()[ProfileModel::STORE_KEY]["trophies"], Value::list({1, 3}));
}

} // namespace
} // namespace fendle
