#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/Framework.h"
#include "fendle/model/ModelContext.h"

namespace fendle {
namespace {

using engine::Value;

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Spot {
    double x = 0;
    double y = 0;
};

/// The road's centre line, as the map's art follows it: the smooth curve through the points of
/// the road file, whose direction at each point is that from its previous point to its next.
struct Road {
    std::vector<Spot> line;
    double width = 0;

    double distance(Spot p) const {
        double best = 1e9;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Spot a = line[i - 1];
            const Spot b = line[i];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double length = dx * dx + dy * dy;
            const double t =
                length == 0 ? 0
                            : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
            best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
        }
        return best;
    }
};

Road readRoad() {
    Road road;
    std::vector<Spot> points;
    std::istringstream lines(readText(fs::path(TEST_CONTENT_FOLDER) / "map" / "road.txt"));
    const std::regex point(R"(\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*)");
    const std::regex width(R"(\s*width\s*=\s*([0-9.]+)\s*)");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, point)) {
            points.push_back({std::stod(match[1]), std::stod(match[2])});
        } else if (std::regex_match(line, match, width)) {
            road.width = std::stod(match[1]);
        }
    }
    if (points.size() < 2) {
        return road;
    }
    const auto at = [&points](std::ptrdiff_t i) {
        return points[std::clamp<std::ptrdiff_t>(i, 0, std::ssize(points) - 1)];
    };
    road.line.push_back(points.front());
    constexpr int STEPS = 24;
    for (std::ptrdiff_t i = 0; i + 1 < std::ssize(points); ++i) {
        const Spot p0 = at(i - 1);
        const Spot p1 = at(i);
        const Spot p2 = at(i + 1);
        const Spot p3 = at(i + 2);
        const Spot c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
        const Spot c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
        for (int k = 1; k <= STEPS; ++k) {
            const double t = static_cast<double>(k) / STEPS;
            const double u = 1 - t;
            const double a = u * u * u;
            const double b = 3 * u * u * t;
            const double c = 3 * u * t * t;
            const double d = t * t * t;
            road.line.push_back({a * p1.x + b * c1.x + c * c2.x + d * p2.x,
                                 a * p1.y + b * c1.y + c * c2.y + d * p2.y});
        }
    }
    return road;
}

/// The pictures of one built atlas by name, in the game's units: name and width, height.
std::vector<std::tuple<std::string, double, double>> atlasSizes(const fs::path& xml) {
    const std::string text = readText(xml);
    std::smatch match;
    double scale = 1;
    if (std::regex_search(text, match, std::regex(R"re(scale="([0-9.]+)")re"))) {
        scale = std::stod(match[1]);
    }
    std::vector<std::tuple<std::string, double, double>> sizes;
    const std::regex texture(
        R"re(<SubTexture name="([^"]+)"[^>]*?width="([0-9]+)" height="([0-9]+)"([^>]*)>)re");
    const std::regex frame(R"re(frameWidth="([0-9]+)" frameHeight="([0-9]+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), texture), end; it != end; ++it) {
        double width = std::stod((*it)[2]);
        double height = std::stod((*it)[3]);
        const std::string rest = (*it)[4];
        std::smatch frameMatch;
        if (std::regex_search(rest, frameMatch, frame)) {
            width = std::stod(frameMatch[1]);
            height = std::stod(frameMatch[2]);
        }
        sizes.emplace_back((*it)[1], width / scale, height / scale);
    }
    return sizes;
}

/// A column of the map screen that its buttons take, from left to right in stage units.
struct Column {
    std::string button;
    double left = 0;
    double right = 0;
};

/// One way the map is shown: the build's game data and pictures, and a stage the map is fitted to.
struct MapShowing {
    const char* name;
    bool mobile;
    const char* data;
    const char* graphics;
    const char* screenBranch;
    double stageWidth;
    std::vector<const char*> buttons;
};

const std::array SHOWINGS = {
    MapShowing{"web",
               false,
               "webData.json",
               "web",
               "MapScreen",
               760,
               {"giftsButton", "storyButton", "dealButton"}},
    MapShowing{"mobile landscape",
               true,
               "mobileData.json",
               "mobile",
               "MapScreen",
               1024,
               {"giftsButton", "storyButton", "dealButton", "moreGamesButton"}},
    MapShowing{"mobile portrait",
               true,
               "mobileData.json",
               "mobile",
               "MapScreen_Portrait",
               768,
               {"giftsButton", "storyButton", "dealButton", "moreGamesButton"}},
};

/// Every level of each build's game data, read by the level catalogue as that build reads it,
/// stands on the drawn map, on the road, clear of every other level and of the screen's side
/// buttons in each of the build's layouts.
TEST(MapPlaces, EveryLevelStandsOnTheRoadApartAndOffTheSideButtons) {
    const Road road = readRoad();
    ASSERT_GT(road.line.size(), 2U);
    const bool wasMobile = core::Framework::isMobile;
    for (const MapShowing& showing : SHOWINGS) {
        SCOPED_TRACE(showing.name);
        const fs::path assets(TEST_ASSETS_FOLDER);
        const auto data = engine::Json::read(readText(assets / showing.data));
        ASSERT_TRUE(data && data->isObject()) << showing.data;

        // The map's ground: its sections, stacked, as the built atlases draw them.
        double mapWidth = 0;
        double mapHeight = 0;
        int sections = 0;
        for (const char* atlas : {"map1", "map2", "map3"}) {
            for (const auto& [name, width, height] : atlasSizes(
                     assets / "graphics" / showing.graphics / (std::string(atlas) + ".xml"))) {
                if (name.starts_with("map1-")) {
                    mapWidth = std::max(mapWidth, width);
                    mapHeight += height;
                    ++sections;
                }
            }
        }
        ASSERT_EQ(sections, 10);

        // A level button's reach about its place, and the side buttons' columns on the stage.
        const Value& layout = (*data)["LAYOUT"];
        const double reach = -layout["MapLevel"]["levelButton"]["x"].asNumber();
        ASSERT_GT(reach, 20);
        double iconWidth = 0;
        // The test build carries the web's own maps but not its common atlas, whose buttons are
        // drawn at the same size as the mobile ones.
        fs::path commonXml = assets / "graphics" / showing.graphics / "common.xml";
        if (!fs::exists(commonXml)) {
            commonXml = assets / "graphics" / "mobile" / "common.xml";
        }
        const auto common = atlasSizes(commonXml);
        std::vector<Column> columns;
        for (const char* button : showing.buttons) {
            const Value& place = layout[showing.screenBranch][button];
            ASSERT_TRUE(place.isObject()) << button;
            const double scale = place.has("scaleX") ? place["scaleX"].asNumber() : 1;
            for (const auto& [name, width, height] : common) {
                if (name == button) {
                    iconWidth = width;
                }
            }
            ASSERT_GT(iconWidth, 0) << button;
            const Value& label = place["label"];
            const double left = std::min(0.0, label["x"].asNumber());
            const double right =
                std::max(iconWidth, label["x"].asNumber() + label["width"].asNumber());
            const double x = place["x"].asNumber();
            columns.push_back({button, x + left * scale, x + right * scale});
        }
        const double toStage = showing.stageWidth / mapWidth;

        ModelContext context;
        core::Framework::isMobile = showing.mobile;
        LevelsModel& levels = context.levels();
        ASSERT_TRUE(levels.loadLevels((*data)["LEVELS"]));
        ASSERT_EQ(levels.levels().size(), 201U);
        std::vector<Spot> places;
        for (const auto& level : levels.levels()) {
            if (!level) {
                continue;
            }
            const engine::Point pos = level->pos();
            const Spot spot{pos.x, pos.y};
            const int n = level->number;
            EXPECT_TRUE(spot.x - reach >= 0 && spot.x + reach <= mapWidth && spot.y - reach >= 0 &&
                        spot.y + reach <= mapHeight)
                << "level " << n << " at " << spot.x << ", " << spot.y << " is off the map of "
                << mapWidth << " by " << mapHeight;
            EXPECT_LE(road.distance(spot), road.width / 2 - 8)
                << "level " << n << " at " << spot.x << ", " << spot.y << " is off the road";
            for (const Column& column : columns) {
                EXPECT_TRUE((spot.x + reach) * toStage < column.left ||
                            (spot.x - reach) * toStage > column.right)
                    << "level " << n << " stands under the " << column.button;
            }
            places.push_back(spot);
        }
        constexpr double APART = 80;
        for (std::size_t i = 0; i < places.size(); ++i) {
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                EXPECT_GE(std::hypot(places[i].x - places[j].x, places[i].y - places[j].y), APART)
                    << "levels " << i + 1 << " and " << j + 1 << " are too close";
            }
        }
    }
    core::Framework::isMobile = wasMobile;
}

} // namespace
} // namespace fendle
