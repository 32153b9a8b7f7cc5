/*
 * Checks that the asset, layout and language managers report names they cannot find to the one
 * listener of MissingNames. Heard collects the reports as text while the test asks each manager
 * for names that exist and names that do not. Asking whether a name exists is not reported; asking
 * for the thing itself is.
 */
#include <gmock/gmock.h>

#include "core/managers/AssetsFakes.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/MissingNames.h"

namespace core {
namespace {

using engine::Value;
using testing::ElementsAre;

/// Hears what the managers tell, as "kind name".
struct Heard {
    // The texts are picked by the number of the kind, so their order must match that of the enum.
    Heard() {
        MissingNames::listen([this](MissingNames::Kind kind, std::string_view name) {
            const char* kinds[] = {"texture", "layout", "text", "sound"};
            names.push_back(std::string(kinds[static_cast<int>(kind)]) + " " + std::string(name));
        });
    }
    // The listener holds a pointer to this object and must be taken off before it is gone.
    ~Heard() { MissingNames::listen(nullptr); }
    std::vector<std::string> names;
};

TEST(MissingNames, TellsOfEveryNameAskedForThatNothingAnswersAndOfNoQuestion) {
    Heard heard;
    FakeFiles files;
    FakeHttp http;
    FakeImages images;
    // The fakes are passed by address and declared first, so they outlive the manager.
    AssetsManager assets({.files = &files, .http = &http, .images = &images});
    EXPECT_FALSE(assets.hasTexture("panels/probe"));
    EXPECT_FALSE(assets.getTexture("panels/okButton"));

    LayoutManager::LAYOUT_DATA =
        Value::object({{"Panel", Value::object({{"button", Value::object({{"x", 4}})}})}});
    EXPECT_TRUE(LayoutManager::askPoint("Panel.button").has_value());
    EXPECT_FALSE(LayoutManager::has("Panel.probe"));
    EXPECT_FALSE(LayoutManager::askPoint("Panel.title").has_value());
    EXPECT_TRUE(LayoutManager::ask("Other.button.x").isUndefined());

    LangManager lang("en");
    lang.loadLangObjects(Value::list({Value::object(
        {{"id", "en"}, {"keys", Value::object({{"button_ok", "OK"}, {"blank", ""}})}})}));
    EXPECT_EQ(lang.getLang("button_ok"), "OK");
    EXPECT_EQ(lang.getLang("panel_title"), "panel_title");
    EXPECT_EQ(lang.getLang("blank"), "blank");

    // The reports come in the order of the calls, with neither the two probes nor the names that
    // were found.
    EXPECT_THAT(heard.names,
                ElementsAre("texture panels/okButton", "layout Panel.title",
                            "layout Other.button.x", "text panel_title", "text blank"));
    LayoutManager::LAYOUT_DATA = Value();
}

} // namespace
} // namespace core
