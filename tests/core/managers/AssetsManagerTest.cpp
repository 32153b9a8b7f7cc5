/*
 * Drives an assets manager through its ways of loading: the queue of pictures and atlases, raw
 * data, web photos, rasterized bitmaps and clip libraries. The fakes hold the contents and reply
 * on later turns, so a test starts a load, calls settle() and then looks at what was registered,
 * requested or reported as failed. Checks made before settle() show the state while a load is
 * still under way. Path settings are static and shared by the tests, so the fixture puts them
 * back.
 */
#include <gmock/gmock.h>

#include "core/managers/AssetsFakes.h"
#include "core/managers/AssetsManager.h"
#include "engine/scene/Image.h"

namespace core {
namespace {

using engine::Texture;
using testing::ElementsAre;

constexpr std::string_view PANELS_XML = R"(<TextureAtlas imagePath="panels.png">
  <SubTexture name="panels/okButton" x="0" y="0" width="10" height="6"/>
  <SubTexture name="panels/Back" x="10" y="0" width="4" height="4"/>
  <SubTexture name="panels/arrow" x="14" y="0" width="4" height="4"/>
</TextureAtlas>)";

constexpr std::string_view INTRO = R"({"main": "Intro", "clips": {
  "Intro": {"frames": 10, "layers": [{"name": "star", "kind": "clip", "clip": "Star"}]},
  "Star": {"frames": 5, "layers": []}}})";

const AtlasEntry PANELS{"panels", "/assets/graphics/web/panels.png",
                        "/assets/graphics/web/panels.xml"};

struct AssetsManagerTest : testing::Test {
    AssetsManagerTest() {
        // The keys begin with "./" because the base path "." is put before an entry's own path,
        // which brings its leading slash.
        files.assets = {{"./assets/graphics/web/panels.png", "32x8"},
                        {"./assets/graphics/web/panels.xml", std::string(PANELS_XML)},
                        {"./assets/backgrounds/background-3.jpg", "20x10"},
                        {"./assets/backgrounds/panels-light.png", "2x2"},
                        {"./assets/clips/intro.json", std::string(INTRO)},
                        {"./assets/clips/broken.json", "{"},
                        {"./data/game.json", "{\"levels\": []}"}};
        http.pages = {{"https://photos.example.org/7.jpg", "30x30"}};
    }
    // These settings are static and outlive the fixture. Without the reset, a revision or
    // placeholder switch set by one test would change the paths and lookups of the next.
    ~AssetsManagerTest() override {
        AssetsManager::BASE_PATH = ".";
        AssetsManager::GRAPHICS_REV = 0;
        AssetsManager::ALLOW_MISSING_TEXTURES = false;
    }

    // A load may take several turns, such as reading a file and then decoding it, and each reply
    // waits for the next one. Twenty turns leave room for such chains.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            clock.advanceTo(clock.now() + 1);
        }
    }

    std::vector<double> loadQueue() {
        std::vector<double> progress;
        // The callback writes to a local list by reference, so the queue has to finish inside
        // settle(), before this function returns.
        assets.loadQueue({&scope, [&progress](double value) { progress.push_back(value); }});
        settle();
        return progress;
    }

    // Collects the kinds of failure in the order they arrive, for tests to compare once the loads
    // have settled.
    auto failures() {
        return AssetsManager::Failed{
            &scope, [this](const engine::Failure& failure) { failed.push_back(failure.kind); }};
    }

    engine::Clock clock;
    engine::Scope scope;
    FakeFiles files;
    FakeHttp http;
    FakeImages images;
    AssetsManager assets{{.files = &files, .http = &http, .images = &images}};
    std::vector<engine::Failure::Kind> failed;
};

TEST(AssetPaths, PutTheBaseBeforeTheFileAndTheRevisionAfterIt) {
    EXPECT_EQ(AssetsManager::completePath("/assets/a.png", "."), "./assets/a.png");
    // Revision 0 means no revision, so no query is added to the path.
    EXPECT_EQ(AssetsManager::completePath("/assets/a.png", ".", 0), "./assets/a.png");
    EXPECT_EQ(AssetsManager::completePath("/assets/a.png", "https://cdn.example.org/g", 2041),
              "https://cdn.example.org/g/assets/a.png?rev=2041");
}

TEST_F(AssetsManagerTest, RegistersPicturesAndAtlasesBeforeTheQueueReportsItsEnd) {
    AssetsManager::GRAPHICS_REV = 9;
    // The revision becomes part of the name that is asked for, so the files must exist under
    // "?rev=9" as well.
    files.assets["./assets/graphics/web/panels.png?rev=9"] = "32x8";
    files.assets["./assets/graphics/web/panels.xml?rev=9"] = std::string(PANELS_XML);
    files.assets["./assets/backgrounds/background-3.jpg?rev=9"] = "20x10";
    assets.enqueueTexture("/assets/backgrounds/background-3.jpg");
    assets.enqueueAtlas(PANELS);
    // Queueing alone registers nothing; the atlas becomes known during loadQueue.
    EXPECT_FALSE(assets.hasAtlases({PANELS}));

    std::vector<double> progress;
    assets.loadQueue({&scope, [&](double value) {
                          progress.push_back(value);
                          // Checked inside the callback, because callers may use the art as soon
                          // as they hear 1. Reporting the end before registering would break them.
                          if (value == 1) {
                              EXPECT_TRUE(assets.hasAtlases({PANELS}));
                          }
                      }});
    settle();
    // The end is reported exactly once and as the last value, so it can safely trigger a one-time
    // step.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    EXPECT_EQ(progress.back(), 1.0);
    // Files are read in the order they were queued, and an atlas asks for its picture before its
    // XML.
    EXPECT_THAT(files.reads, ElementsAre("./assets/backgrounds/background-3.jpg?rev=9",
                                         "./assets/graphics/web/panels.png?rev=9",
                                         "./assets/graphics/web/panels.xml?rev=9"));
    // A loose picture is named after its file, without folder, extension or revision. Atlas frames
    // keep the full name from the XML.
    EXPECT_EQ(assets.getTexture("background-3").width(), 20);
    EXPECT_EQ(assets.getTexture("panels/okButton").width(), 10);
    EXPECT_TRUE(assets.hasAtlases(std::vector<AtlasEntry>{}));
    EXPECT_NE(assets.getTextureAtlas("panels"), nullptr);
}

TEST_F(AssetsManagerTest, FindsFramesOfAPrefixInNameOrderIgnoringCaseAcrossAllArt) {
    assets.enqueueTexture("/assets/backgrounds/panels-light.png");
    assets.enqueueAtlas(PANELS);
    loadQueue();
    // Widths serve to tell the frames apart: 2 is the loose panels-light picture, 4 is the arrow
    // or Back, and 10 is okButton. The prefix is plain text that need not end at a slash, which is
    // why the loose picture is included.
    std::vector<double> widths;
    for (const Texture& texture : assets.getTextures("panels")) {
        widths.push_back(texture.width());
    }
    // panels/arrow, panels/Back, panels/okButton, panels-light: "/" sorts after "-".
    EXPECT_THAT(widths, ElementsAre(2, 4, 4, 10));
}

TEST_F(AssetsManagerTest, AMissingTextureIsNoneOrTheBlackPlaceholderWhileAllowed) {
    EXPECT_FALSE(assets.getTexture("panels/none"));
    EXPECT_FALSE(assets.hasTexture("panels/none"));
    AssetsManager::ALLOW_MISSING_TEXTURES = true;
    const Texture placeholder = assets.getTexture("panels/none");
    EXPECT_EQ(placeholder, assets.getMissingTexturePlaceholder());
    // While the switch is on, hasTexture says yes even to a name that was never loaded, so it
    // can't tell then whether the art is present.
    EXPECT_TRUE(assets.hasTexture("anything"));
    EXPECT_EQ(placeholder.width(), AssetsManager::PLACEHOLDER_SIZE);
    // The first pixel has three colour bytes of 0 and an alpha of 255, so it is opaque black and
    // not transparent.
    EXPECT_THAT(std::vector<int>(placeholder.picture()->pixels().pixels.begin(),
                                 placeholder.picture()->pixels().pixels.begin() + 4),
                ElementsAre(0, 0, 0, 255));
}

TEST_F(AssetsManagerTest, RemovesAtlasesAndTexturesWhileImagesThatShowThemStayWhole) {
    assets.enqueueTexture("/assets/backgrounds/background-3.jpg");
    assets.enqueueAtlas(PANELS);
    loadQueue();
    // The image takes its texture before the atlas is removed. Removal ends the lookup by name,
    // but the picture stays alive for whoever still shows it.
    auto button = engine::make<engine::Image>(assets.getTexture("panels/okButton"));
    assets.removeAtlases({PANELS});
    assets.removeTexture("background-3");
    EXPECT_FALSE(assets.hasAtlases({PANELS}));
    EXPECT_FALSE(assets.getTexture("panels/okButton"));
    EXPECT_FALSE(assets.getTexture("background-3"));
    EXPECT_TRUE(button->texture().picture());
}

TEST_F(AssetsManagerTest, LoadsDataFromTheAddressAsItStands) {
    std::string text;
    assets.loadData("./data/game.json",
                    {&scope, [&](const AssetLoad& load) { text = load.result().text; }});
    std::size_t bytes = 0;
    // The returned handle tells whether the load is still running. Binary format delivers the same
    // 14 characters as bytes instead of text.
    auto binary = assets.loadData(
        "./data/game.json",
        {&scope, [&](const AssetLoad& load) { bytes = load.result().bytes.size(); }}, nullptr,
        DataFormat::Binary);
    // A missing file must reach the failure callback alone, so the success callback fails the test
    // if it runs.
    assets.loadData("./data/missing.json", {&scope, [](const AssetLoad&) { FAIL(); }}, failures());
    EXPECT_TRUE(binary->isLoading());
    settle();
    EXPECT_EQ(text, "{\"levels\": []}");
    EXPECT_EQ(bytes, text.size());
    EXPECT_FALSE(binary->isLoading());
    EXPECT_THAT(failed, ElementsAre(engine::Failure::Kind::Missing));
}

TEST_F(AssetsManagerTest, FetchesAPhotoOnceAndFitsItToTheFrame) {
    auto frame = engine::make<engine::Image>(Texture::fromBitmap(engine::Bitmap(4, 4)));
    // The 4 by 4 frame is stretched to 50 by 40. When the 30 by 30 photo replaces its texture, the
    // displayed size must stay, so the scale has to change with it.
    frame->setWidth(50);
    frame->setHeight(40);
    int shown = 0;
    const engine::Callback<const Texture&> done{&scope, [&](const Texture&) { ++shown; }};
    const std::string address = "https://photos.example.org/7.jpg";
    EXPECT_NE(assets.loadPhoto(address, frame, done), nullptr);
    settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frame->texture().width(), 30);
    EXPECT_EQ(frame->width(), 50);
    EXPECT_EQ(frame->height(), 40);

    // The photo is already held, so done runs before the call returns and there is no load to hand
    // back. A null result therefore doesn't mean failure. The log still shows one request.
    EXPECT_EQ(assets.loadPhoto(address, nullptr, done), nullptr);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(http.urls.size(), 1U);
    EXPECT_EQ(assets.loadPhoto("", nullptr, done), nullptr);
    EXPECT_EQ(shown, 2);
}

TEST_F(AssetsManagerTest, RefusesPhotosThatAreNotOnTheWeb) {
    // The file really exists in the fake, so an attempt to read it would succeed and show up in
    // the list of reads.
    files.assets["/data/secret.png"] = "4x4";
    for (const char* address : {"/data/secret.png", "file:///data/secret.png", "./x.png",
                                "ftp://photos.example.org/7.jpg", "photos.example.org/7.jpg"}) {
        EXPECT_EQ(assets.loadPhoto(address, nullptr, nullptr, failures()), nullptr) << address;
    }
    // An https address does go out and comes back as a 404. That makes one request and one Status
    // failure, beside the five refusals that reached no host.
    assets.loadPhoto("https://photos.example.org/none.jpg", nullptr, nullptr, failures());
    settle();
    EXPECT_TRUE(files.reads.empty());
    EXPECT_EQ(http.urls.size(), 1U);
    EXPECT_EQ(std::count(failed.begin(), failed.end(), engine::Failure::Kind::Refused), 5);
    EXPECT_EQ(std::count(failed.begin(), failed.end(), engine::Failure::Kind::Status), 1);
}

TEST_F(AssetsManagerTest, RasterizesOnceUnderAName) {
    const engine::Bitmap small(3, 3);
    const engine::Bitmap large(8, 8);
    const Texture first = assets.rasterize("badge", &small);
    EXPECT_EQ(first.width(), 3);
    // The name decides: the 8 by 8 bitmap is ignored and the 3 by 3 texture made first is
    // returned.
    EXPECT_EQ(assets.rasterize("badge", &large), first);
    EXPECT_FALSE(assets.rasterize("", &large));
    EXPECT_FALSE(assets.rasterize("other", static_cast<const engine::Bitmap*>(nullptr)));
    EXPECT_EQ(assets.getTexture("badge"), first);
}

TEST_F(AssetsManagerTest, KeepsClipLibrariesByNameAndHandsOverTheirMainClipStopped) {
    // The library is kept under the entry's name, LevelIntro, while the clips inside keep their
    // own names, such as Intro and Star, which makeClip looks up.
    const VectorClipEntry intro{"LevelIntro", "/assets/clips/intro.json"};
    engine::ClipView* handed = nullptr;
    assets.loadVectorClip(intro.name, intro.path,
                          {&scope, [&](engine::ClipView* clip) { handed = clip; }});
    EXPECT_FALSE(assets.hasVectorClips({intro}));
    settle();
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(assets.getVectorClip("LevelIntro"), handed);
    EXPECT_TRUE(assets.hasVectorClips({intro}));
    EXPECT_FALSE(handed->isPlaying());
    // Nested clips must be stopped too, or the star would run on inside a main clip that stands
    // still.
    EXPECT_FALSE(handed->player().child("star")->isPlaying());
    EXPECT_NE(assets.makeClip("Star"), nullptr);
    EXPECT_EQ(assets.makeClip("Nothing"), nullptr);

    // A second load under the name replaces the first at once, and answers once it is in.
    assets.loadVectorClip(intro.name, "/assets/clips/broken.json", nullptr, failures());
    EXPECT_EQ(assets.getVectorClip("LevelIntro"), nullptr);
    settle();
    EXPECT_THAT(failed, ElementsAre(engine::Failure::Kind::Damaged));
    // A failed load leaves the name free, so loading a sound file under it works again.
    assets.loadVectorClip(intro.name, intro.path);
    settle();
    EXPECT_NE(assets.getVectorClip("LevelIntro"), nullptr);
}

} // namespace
} // namespace core
