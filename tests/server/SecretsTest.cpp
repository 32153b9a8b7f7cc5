// The application secrets: from the environment when set, else drawn once and kept.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "ServerFixture.h"
#include "server/Secrets.h"

namespace server::testing {
namespace {

// A file that cannot be opened gives an empty text and no error.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One secret is set in the environment and the other is not, so a single load shows both sources.
TEST(Secrets, AreDrawnOnceAndKeptUnlessTheEnvironmentSetsThem) {
    TemporaryFolder folder;
    ::unsetenv(Secrets::MOBILE_VARIABLE);
    ::setenv(Secrets::WEB_VARIABLE, "the web build's secret", 1);
    const auto first = Secrets::load(folder.path());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->web(), "the web build's secret");
    EXPECT_EQ(first->mobile().size(), 64u);
    // A secret taken from the environment must not be written to the file.
    EXPECT_EQ(fileText(folder.path() / Secrets::FILE_NAME).find("web build"), std::string::npos);

    // The second load finds the file of the first, so the drawn secret and the digests stay the
    // same.
    const auto again = Secrets::load(folder.path());
    EXPECT_EQ(again->mobile(), first->mobile());
    EXPECT_EQ(again->digest("a password"), first->digest("a password"));
    EXPECT_NE(again->digest("a password"), again->digest("a passwore"));
    EXPECT_TRUE(again->matches("a password", first->digest("a password")));
    EXPECT_FALSE(again->matches("a password", ""));

    // Unreadable secrets make the load fail. They are not quietly replaced by newly drawn ones.
    std::ofstream(folder.path() / Secrets::FILE_NAME) << "{ damaged";
    EXPECT_FALSE(Secrets::load(folder.path()));
    ::unsetenv(Secrets::WEB_VARIABLE);
}

} // namespace
} // namespace server::testing
