#include <fstream>
#include <iterator>

#include <SDL_image.h>
#include <gmock/gmock.h>

#include "engine/time/Clock.h"
#include "hosts/common/Addresses.h"
#include "hosts/common/AssetPaths.h"
#include "hosts/common/Framebuffer.h"
#include "hosts/common/PictureSize.h"
#include "hosts/common/ProfileDevice.h"
#include "hosts/common/SdlImages.h"

namespace hosts {
namespace {

using testing::ElementsAre;

/// Two pixels: red at half alpha, then opaque blue.
const engine::Bytes TWO_PIXELS_PNG = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xd0, 0xc0, 0xc0, 0xf0, 0xff, 0x3f, 0x00, 0x0d, 0x7e, 0x03, 0x7e, 0xea, 0x1e,
    0x17, 0x21, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

/// The same two pixels as lossless WebP with alpha, as the atlas pictures are kept.
const engine::Bytes TWO_PIXELS_WEBP = {0x52, 0x49, 0x46, 0x46, 0x1e, 0x00, 0x00, 0x00, 0x57, 0x45,
                                       0x42, 0x50, 0x56, 0x50, 0x38, 0x4c, 0x12, 0x00, 0x00, 0x00,
                                       0x2f, 0x01, 0x00, 0x00, 0x10, 0x0f, 0x10, 0xf3, 0xbf, 0xff,
                                       0x0f, 0xfc, 0x0f, 0x07, 0x19, 0xd1, 0xff, 0x00};

engine::Bytes jpegOfBlue() {
    engine::Bitmap blue(8, 8);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            blue.at(x, y)[2] = 255;
            blue.at(x, y)[3] = 255;
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(blue.pixels.data(), 8, 8, 32, 8 * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    const std::string path = "/tmp/vovuzazuz-blue-" + std::to_string(::getpid()) + ".jpg";
    IMG_SaveJPG(surface, path.c_str(), 95);
    SDL_FreeSurface(surface);
    std::ifstream file(path, std::ios::binary);
    engine::Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

TEST(SdlImages, TellsTheFormatByContentAndPremultiplies) {
    for (const auto* encoded : {&TWO_PIXELS_PNG, &TWO_PIXELS_WEBP}) {
        const auto decoded = SdlImages::decodeNow(*encoded);
        ASSERT_TRUE(decoded) << decoded.failure().message;
        const engine::Bitmap& picture = decoded.value();
        ASSERT_EQ(picture.width, 2);
        ASSERT_EQ(picture.height, 1);
        EXPECT_THAT(picture.pixels, ElementsAre(128, 0, 0, 128, 0, 0, 255, 255));
    }
    const auto jpeg = SdlImages::decodeNow(jpegOfBlue());
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg.value().width, 8);
    EXPECT_GT(jpeg.value().at(4, 4)[2], 240);
    EXPECT_EQ(jpeg.value().at(4, 4)[3], 255);

    const auto garbage = SdlImages::decodeNow(engine::bytesOf("GIF? no, nothing at all"));
    ASSERT_FALSE(garbage);
    EXPECT_EQ(garbage.failure().kind, engine::Failure::Kind::Damaged);
}

TEST(SdlImages, RefuseAPictureLargerThanAnyTheGameShowsBeforeDecodingIt) {
    const std::pair<engine::Bytes, PictureSize> declared[] = {
        {TWO_PIXELS_PNG, {2, 1}},
        {TWO_PIXELS_WEBP, {2, 1}},
        {jpegOfBlue(), {8, 8}},
        {engine::bytesOf(std::string_view("GIF89a\x03\x00\x05\x00", 10)), {3, 5}},
    };
    for (const auto& [encoded, size] : declared) {
        const auto read = declaredPictureSize(encoded);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, size.width);
        EXPECT_EQ(read->height, size.height);
    }
    EXPECT_FALSE(declaredPictureSize(engine::bytesOf("\xff\xd8\xff")));

    // A few bytes that would unpack to forty gigabytes.
    engine::Bytes huge = TWO_PIXELS_PNG;
    huge[17] = 0x01;
    huge[21] = 0x01;
    const auto refused = SdlImages::decodeNow(huge);
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.failure().message, testing::HasSubstr("pixels"));
}

TEST(Addresses, OpenOnlyWebStoreAndMailAddresses) {
    for (const char* allowed :
         {"https://example.com/page", "HTTP://example.com", "mailto:help@example.com?subject=Hi",
          "market://details?id=x", "itms-apps://itunes.example.com/app/id1"}) {
        EXPECT_TRUE(isOpenableAddress(allowed)) << allowed;
    }
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https:", "/bin/sh", "", "ftp://x",
          "https://example.com/\n--flag", "  https://example.com"}) {
        EXPECT_FALSE(isOpenableAddress(refused)) << refused;
    }
}

TEST(AssetPaths, FindAssetsInsideThePackageOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"./assets/graphics/mobile/common.atf?rev=12", "graphics/mobile/common.atf"},
        {"/assets/config.json", "config.json"},
        {"sounds/music/menuMusic.mp3", "sounds/music/menuMusic.mp3"},
        {"/assets/../../etc/passwd", ""},
        {"/assets/a/..", ""},
    };
    for (const auto& [path, inPackage] : cases) {
        EXPECT_EQ(assetPathInPackage(path), inPackage) << path;
    }
}

TEST(DeviceProfiles, AnswerAsTheirDevices) {
    using Kind = DeviceProfile::Kind;
    engine::Clock clock;
    for (const Kind kind : {Kind::Android, Kind::Ios, Kind::Amazon, Kind::Simulator}) {
        std::vector<std::string> opened;
        ProfileDevice device(DeviceProfile::of(kind), {.open = [&](const std::string& address) {
                                 opened.push_back(address);
                                 return true;
                             }});
        device.setNetworkInterfaces({{.name = "eth0", .hardwareAddress = "02:00:00:00:00:01"}});
        const std::string description = device.systemDescription();
        const bool isIos = kind == Kind::Ios;
        EXPECT_EQ(description.find("iPhone") != std::string::npos, isIos);
        EXPECT_EQ(description.find("Linux") != std::string::npos,
                  kind == Kind::Android || kind == Kind::Amazon);
        EXPECT_EQ(device.buildProperties().has_value(),
                  kind == Kind::Android || kind == Kind::Amazon);
        EXPECT_EQ(device.networkInterfaces()[0].hardwareAddress.empty(), isIos);
        EXPECT_EQ(device.maker() == "Amazon", kind == Kind::Amazon);
        EXPECT_EQ(device.supports(engine::Device::Service::Notifications), kind != Kind::Simulator);

        device.scheduleNotification({.id = 111, .delay = 60});
        device.scheduleNotification({.id = 111, .delay = 90});
        EXPECT_EQ(device.notifications().size(), kind == Kind::Simulator ? 0u : 1u);
        device.cancelNotification(111);
        EXPECT_TRUE(device.notifications().empty());

        EXPECT_TRUE(device.openAddress("mailto:help@example.com"));
        EXPECT_EQ(device.openAddress("file:///etc/passwd").failure().kind,
                  engine::Failure::Kind::Refused);
        EXPECT_THAT(opened, ElementsAre("mailto:help@example.com"));
    }
}

} // namespace
} // namespace hosts
