/*
 * Checks that the game's JSON content loads, that bad content is refused with an exact message,
 * and that levels turn into the track geometry their numbers call for. Error cases mostly hand
 * text straight to parseFile with a fresh Content and compare the returned message word for word,
 * so rewording an error means changing it here too. Other cases run loadDirectory on the shipped
 * folder or a doctored copy of it, then walk the loaded levels, in places building each one with
 * TrackBuilder. The shipped data is therefore under test as much as the code: editing a level, a
 * price or an obstacle kind can fail a case here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <tuple>

#include "content/Content.h"
#include "content/TrackBuilder.h"

namespace flume {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// text rather than an error, so the caller has to check for that.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Content, ShippedContentLoads) {
    ContentResult r = ContentLoader::loadDirectory(ContentLoader::defaultDirectory());
    // Stops the test here on failure, with the loader's own message, before r.content is
    // dereferenced below.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.content->levels.size(), 15u);
    EXPECT_EQ(r.content->vehicles.size(), 6u);
    EXPECT_EQ(r.content->items.size(), 5u);
    // The order in the file matters: the first vehicle is free and the last costs 5000.
    EXPECT_EQ(r.content->vehicles.front().price, 0);
    EXPECT_EQ(r.content->vehicles.back().price, 5000);
}

TEST(Content, EveryTruncatedPrefixNamesTheFileAndThePlace) {
    for (const char* stem : {"obstacles", "levels", "vehicles", "items", "settings"}) {
        auto path = std::filesystem::path(ContentLoader::defaultDirectory()) / (std::string(stem) + ".json");
        std::string text = readFile(path);
        ASSERT_FALSE(text.empty()) << path;
        // The whole file parses; every shorter prefix that is not the file less trailing blanks fails.
        std::size_t meaningful = text.find_last_not_of(" \n\r\t") + 1;
        // Starts at the empty text and stops one byte short of the last meaningful one, so the
        // complete document is never among the inputs expected to fail.
        for (std::size_t n = 0; n < meaningful; ++n) {
            Content c;
            std::string err = ContentLoader::parseFile(path.string(), text.substr(0, n), c);
            ASSERT_FALSE(err.empty()) << stem << " prefix " << n;
            // rfind with start position 0 can match only at the very front, so this is a "begins
            // with" test: the path and a colon must open the message.
            ASSERT_EQ(err.rfind(path.string() + ": ", 0), 0u) << err;
            ASSERT_TRUE(err.find("line ") != std::string::npos || err.find('/') != std::string::npos) << err;
        }
    }
}

// A syntax error keeps the parser's reason after the place, in one line however odd the text.
TEST(Content, SyntaxErrorsSayWhyInOneLine) {
    // Columns count from 1 and bytes from 0: in the first text the N of NaN is the seventh
    // character, hence column 7 and byte 6. The overflow case carries no line or column; 1e400 is
    // well-formed JSON but beyond the largest double, about 1.8e308.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"a": NaN})", "levels.json: line 1, column 7 (byte 6): syntax error while parsing value - invalid literal; last read: '\"a\": N'"},
        {R"({"a": 1,})", "levels.json: line 1, column 9 (byte 8): syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"[1e400]", "levels.json: number overflow parsing '1e400'"},
    };
    for (const auto& [text, want] : cases) {
        Content c;
        EXPECT_EQ(ContentLoader::parseFile("levels.json", text, c), want);
    }
    // A string left open over megabytes of text: the message still fits a line.
    Content c;
    // 1 << 20 is 1048576 letters in a string that never closes, ended by a raw escape character,
    // which JSON does not allow unescaped inside a string.
    std::string err = ContentLoader::parseFile("levels.json", "{\"a\": \"" + std::string(1 << 20, 'x') + "\x1b", c);
    // The failure output is cut to 400 bytes as well, so a message that did echo the input would
    // not flood the test log.
    EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
    EXPECT_NE(err.find("syntax error while parsing value"), std::string::npos) << err.substr(0, 400);
    // The raw control byte must not reach the message, where it could upset a terminal or a log.
    EXPECT_EQ(err.find('\x1b'), std::string::npos);
}

TEST(Content, FieldErrorsGiveThePath) {
    // Paths name keys and zero-based list positions. The repeated length sits in the third piece,
    // hence /segments/2, and it is reported although the piece before it is a list and not an
    // object: repeated keys are found ahead of the complaint about that piece. Likewise the first
    // width of 99 is not what gets reported. The 2001-byte objective is one byte over its limit.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"levels": [{"name": "A", "segments": [{"turn": 30}]}]})", "/levels/0/segments/0/radius is missing"},
        {R"({"levels": [{"name": "A", "segments": [{"length": "far"}]}]})", "/levels/0/segments/0/length must be a number"},
        {R"({"levels": [{"name": "A", "segments": []}]})", "/levels/0/segments must hold at least one piece of track"},
        {R"({"levels": [{"segments": [{"length": 3}]}]})", "/levels/0/name is missing"},
        {R"({"levels": 3})", "/levels must be a list in [ ]"},
        // The parser would keep the last of two; a key given twice is refused where it stands.
        {R"({"levels": [{"name": "A", "width": 99, "width": 5.0, "segments": [{"length": 3}]}]})",
         "/levels/0/width is given twice"},
        {R"({"levels": [{"name": "A", "segments": [{"length": 3}, [1, {"x": 1}], {"length": 3, "length": 4}]}]})",
         "/levels/0/segments/2/length is given twice"},
        {R"({"levels": [], "levels": []})", "/levels is given twice"},
        // A piece of its own width is one a rider fits on.
        {R"({"levels": [{"name": "A", "segments": [{"length": 3, "width": 0.0001}]}]})",
         "/levels/0/segments/0/width must be 0 (the level's width) or lie between 2 and 20, not 0.0001"},
        {std::string(R"({"levels": [{"name": "A", "objective": ")") + std::string(2001, 'x') +
             R"(", "segments": [{"length": 3}]}]})",
         "/levels/0/objective is a text of 2001 bytes; a text may hold at most 2000"},
    };
    for (const auto& [text, want] : cases) {
        Content c;
        std::string err = ContentLoader::parseFile("levels.json", text, c);
        EXPECT_EQ(err, std::string("levels.json: ") + want);
    }
    // A vehicle's or an item's model is one of the shapes the game can build.
    const std::tuple<const char*, const char*, const char*> models[] = {
        {"vehicles.json", R"({"vehicles": [{"name": "A", "model": "yacht", "engineRPM": 1, "speed": 1, "stability": 1, "price": 0, "itemPos": [0, 0, 0]}]})",
         R"(/vehicles/0/model must be one of "ring", "donut", "flamingo", "twister", "thunder", "wave", not "yacht")"},
        {"items.json", R"({"items": [{"name": "A", "model": 7, "price": 0}]})", "/items/0/model must be a text in double quotes"},
    };
    for (auto [file, text, want] : models) {
        Content c;
        EXPECT_EQ(ContentLoader::parseFile(file, text, c), std::string(file) + ": " + want);
    }
}

// What stands where a content file should: only a regular file of a bounded size is read, and
// a device or a FIFO is refused at once (read, /dev/zero would never end; a FIFO would wait).
TEST(Content, OnlyARegularFileOfBoundedSizeIsRead) {
    namespace fs = std::filesystem;
    const fs::path shipped = ContentLoader::defaultDirectory();
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("flume-content-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ in the FIFO case needs that. A failed assertion there
        // leaves only the lambda; the loop body carries on and the checks after it still run.
        std::function<void(const fs::path& levels)> put;
        const char* says;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a directory, not a file"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file (a device or a pipe)"},
        {"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file (a device or a pipe)"},
        {"too large", [](const fs::path& p) { std::ofstream(p) << std::string(ContentLoader::kLargestFile + 1, ' '); },
         "is larger than the 4194304 bytes such a file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case planted. For the /dev/zero case this removes the link
        // itself, not the device it points to.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The other files are good copies, so levels.json is the one thing the loader can object
        // to.
        for (const auto& e : fs::directory_iterator(shipped)) fs::copy(e.path(), dir / e.path().filename());
        // The good copy has to go first: mkfifo and create_symlink both fail when the name is
        // already taken.
        fs::remove(dir / "levels.json");
        c.put(dir / "levels.json");
        ContentResult r = ContentLoader::loadDirectory(dir.string());
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, (dir / "levels.json").string() + ": " + c.says);
    }
    fs::remove_all(dir);
}

// A level past what one level may hold is refused with the part that holds too much; each number
// is checked after it is read as the float or whole number the game keeps.
TEST(Content, LevelsPastTheLimitsAndNumbersOutOfRangeAreRefused) {
    // Wraps the given fields in a single level named A, so each path in the expected messages
    // starts with /levels/0.
    auto level = [](const std::string& body) { return R"({"levels": [{"name": "A", )" + body + "}]}"; };
    // Joins n copies with commas and puts none before the first, as JSON requires: three copies of
    // x give x,x,x.
    auto repeat = [](const std::string& item, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
        return out;
    };
    // Sizes are chosen so that one limit is hit at a time. 100 pieces of 2000 m make 200000 m with
    // far fewer than 1000 pieces, while 1001 pieces of 1 m break the count at only 1001 m, well
    // under 6500. Coins are summed over groups: 11 groups of 200 make 2200. 1e39 is beyond the
    // largest float, about 3.4e38, yet the message must show the number as written and not
    // infinity.
    const std::pair<std::string, const char*> cases[] = {
        {level(R"("segments": [)" + repeat(R"({"length": 2000})", 100) + "]"),
         "/levels/0/segments make 200000 m of slide; a level may hold at most 6500 m"},
        {level(R"("segments": [)" + repeat(R"({"length": 1})", 1001) + "]"),
         "/levels/0/segments holds 1001 pieces of track; a level may hold at most 1000"},
        {level(R"("segments": [{"length": 100}], "coins": [)" + repeat(R"({"at": 1, "count": 200})", 11) + "]"),
         "/levels/0/coins holds 2200 coins; a level may hold at most 2000"},
        {level(R"("segments": [{"length": 100}], "obstacles": [)" + repeat(R"({"at": 1})", 501) + "]"),
         "/levels/0/obstacles holds 501 obstacles; a level may hold at most 500"},
        {level(R"("segments": [{"length": 100, "drop": 1e39}])"),
         "/levels/0/segments/0/drop must lie between -50 and 200, not 1e+39"},
    };
    for (const auto& [text, want] : cases) {
        Content c;
        EXPECT_EQ(ContentLoader::parseFile("levels.json", text, c), std::string("levels.json: ") + want);
    }
    Content c;
    // Elements of a number list have a place of their own in the path: the second of the three is
    // itemPos/1.
    EXPECT_EQ(ContentLoader::parseFile("vehicles.json", R"({"vehicles": [{"name": "A", "engineRPM": 1, "speed": 1,
                                       "stability": 1, "price": 0, "itemPos": [0, 1e39, 0]}]})", c),
              "vehicles.json: /vehicles/0/itemPos/1 must lie between -1000 and 1000, not 1e+39");

    // Every shipped level fits ten times over.
    ContentResult shipped = ContentLoader::loadDirectory(ContentLoader::defaultDirectory());
    ASSERT_TRUE(shipped) << shipped.error;
    // Multiplying the level's side by ten leaves the limits themselves untouched. With the 6500 m
    // quoted above, a shipped level may run to 650 m; with 1000 pieces, to 100 pieces.
    for (const LevelDef& l : shipped.content->levels) {
        EXPECT_LE(l.centreLength() * 10, LevelLimits::kLength) << l.name;
        EXPECT_LE(l.segments.size() * 10, LevelLimits::kSegments) << l.name;
        EXPECT_LE(TrackBuilder::triangleCount(l) * 10, LevelLimits::kTriangles) << l.name;
        EXPECT_LE(l.coinCount() * 10, LevelLimits::kCoins) << l.name;
        EXPECT_LE(l.obstacles.size() * 10, LevelLimits::kObstacles) << l.name;
    }
}

// The obstacle kinds are one table the levels name: what a kind says reaches every obstacle of it,
// where it stands included, and a level naming no kind of the table is refused with its place.
TEST(Content, ObstacleKindsAreOneTableTheLevelsName) {
    ContentResult r = ContentLoader::loadDirectory(ContentLoader::defaultDirectory());
    ASSERT_TRUE(r) << r.error;
    const Content& c = *r.content;
    ASSERT_FALSE(c.obstacleKinds.empty());
    int named = 0;
    for (const LevelDef& l : c.levels) {
        const TrackGeometry track = TrackBuilder::build(l);
        // Built obstacles are matched to the level's by position, so the counts must agree before
        // the loop indexes both lists.
        ASSERT_EQ(track.obstacles.size(), l.obstacles.size());
        for (std::size_t i = 0; i < l.obstacles.size(); ++i) {
            const ObstacleKind& kind = track.obstacles[i].kind;
            EXPECT_EQ(kind.name, l.obstacles[i].kind);
            // Resting on the floor: the centre one half-height over the centre line's point.
            const float along = std::min(l.obstacles[i].at, track.length - 2);
            // The position along the track is held to 2 before the end: on a track 100 long, an
            // obstacle given at 105 is expected at 98.
            const Vector3 floor = track.pointAt(along, l.obstacles[i].offset, 0);
            // A kind 0.6 high must have its centre 0.3 from the floor point.
            EXPECT_NEAR(Vector3::distance(track.obstacles[i].position, floor), kind.extents().y / 2, 1e-4f);
            ++named;
        }
    }
    // Without this the checks above would pass unnoticed if no shipped level had an obstacle.
    EXPECT_GT(named, 0);

    // The wrong name goes into a copy, which is then put through resolve alone, with no file read
    // again.
    Content bad = c;
    // The predicate guarantees that the level found has an obstacle, which back() below needs.
    auto level = std::find_if(bad.levels.begin(), bad.levels.end(), [](const LevelDef& l) { return !l.obstacles.empty(); });
    ASSERT_NE(level, bad.levels.end());
    level->obstacles.back().kind = "shark";
    // Both positions are computed, so levels may be added or moved freely. The kinds in brackets
    // are spelled out, so a change to the shipped obstacle table has to be followed here.
    EXPECT_EQ(ContentLoader::resolve(bad), "levels.json: /levels/" + std::to_string(level - bad.levels.begin()) + "/obstacles/" +
                                               std::to_string(level->obstacles.size() - 1) +
                                               "/kind \"shark\" is none of the obstacle kinds (ball, buoy)");
}

TEST(Content, ObstacleKindErrorsGiveThePath) {
    // A capsule's height includes its round ends, so it cannot be less than twice the radius: 0.5
    // gives the lower bound of 1 in the message. For a repeated name the later kind is refused,
    // and the message points back to the earlier one.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kinds": []})", "/kinds must hold at least one kind of obstacle"},
        {R"({"kinds": [{"name": "cone", "shape": "cone", "radius": 1}]})",
         "/kinds/0/shape must be \"sphere\", \"capsule\" or \"box\", not \"cone\""},
        {R"({"kinds": [{"name": "b", "shape": "sphere"}]})", "/kinds/0/radius is missing"},
        {R"({"kinds": [{"name": "p", "shape": "capsule", "radius": 0.5, "height": 0.6}]})",
         "/kinds/0/height must lie between 1 and 10, not 0.6"},
        {R"({"kinds": [{"name": "c", "shape": "box", "size": [1, 0, 1]}]})", "/kinds/0/size/1 must lie between 0.05 and 10, not 0"},
        {R"({"kinds": [{"name": "c", "shape": "box", "size": [1, 1, 1], "mesh": "duck"}]})",
         "/kinds/0/mesh must be \"sphere\", \"capsule\", \"box\" or \"cylinder\", not \"duck\""},
        {R"({"kinds": [{"name": "b", "shape": "sphere", "radius": 1}, {"name": "b", "shape": "sphere", "radius": 2}]})",
         "/kinds/1/name \"b\" is the name of kind 0 already"},
    };
    for (auto [text, want] : cases) {
        Content c;
        EXPECT_EQ(ContentLoader::parseFile("obstacles.json", text, c), std::string("obstacles.json: ") + want);
    }
    // A kind says only what its shape needs; its mesh is its shape's unless it names another.
    Content c;
    // The crate leaves out its mesh and gets its shape's; the post leaves out its mass and gets 1.
    // The post also shows that the drawn mesh may differ from the shape. Rest height is half the
    // height: 0.6 gives 0.3 and 1.5 gives 0.75.
    ASSERT_EQ(ContentLoader::parseFile("obstacles.json", R"({"kinds": [{"name": "crate", "shape": "box", "size": [0.8, 0.6, 1],
                                        "mass": 4}, {"name": "post", "shape": "capsule", "radius": 0.2, "height": 1.5,
                                        "mesh": "cylinder"}]})", c), "");
    ASSERT_EQ(c.obstacleKinds.size(), 2u);
    EXPECT_EQ(c.obstacleKinds[0].mesh, ObstacleMesh::Box);
    EXPECT_FLOAT_EQ(c.obstacleKinds[0].mass, 4);
    EXPECT_FLOAT_EQ(c.obstacleKinds[0].restHeight(), 0.3f);
    EXPECT_EQ(c.obstacleKinds[1].mesh, ObstacleMesh::Cylinder);
    EXPECT_FLOAT_EQ(c.obstacleKinds[1].mass, 1);
    EXPECT_FLOAT_EQ(c.obstacleKinds[1].restHeight(), 0.75f);
}

TEST(TrackBuilder, GeometryFollowsTheData) {
    LevelDef l;
    l.name = "T";
    l.startHeight = 20;
    // Values go in by position: length, turn in degrees, radius and drop come first, so reordering
    // those fields would silently change this track. It is a straight of 20, a quarter turn of
    // radius 20, and another straight of 20, each dropping 2.
    l.segments = {{20, 0, 0, 2, 0, 0, false}, {0, 90, 20, 2, 15, 0, true}, {20, 0, 0, 2, 0, 0, false}};
    l.coins = {{5, 4, 2, 0, 0}};
    // Built twice from the same level so that the vertices can be compared below: the result must
    // depend on the level alone.
    TrackGeometry a = TrackBuilder::build(l), b = TrackBuilder::build(l);
    // The quarter turn is 20 times pi / 2, about 31.4 long, for a total near 71.4. The check below
    // it rounds each piece up to whole units, 20 + 32 + 20 = 72, and the two tolerances leave room
    // for either.
    float expected = 20 + 20 * 3.14159265f / 2 + 20;
    EXPECT_NEAR(a.length, std::ceil(20.0f) + std::ceil(20 * 3.14159265f / 2) + 20, 1.01f);
    EXPECT_NEAR(a.length, expected, 2.0f);
    // Three pieces dropping 2 each bring the end 6 below the start.
    EXPECT_NEAR(a.samples.front().centre.y - a.samples.back().centre.y, 6.0f, 0.3f);
    // A right turn of 90 degrees ends heading along +x.
    EXPECT_NEAR(a.samples.back().forward.x, 1.0f, 0.02f);
    EXPECT_FALSE(a.failZones.empty());
    EXPECT_EQ(a.coins.size(), 4u);
    // Equal sizes first, or the loop would read past the end of the shorter list.
    ASSERT_EQ(a.slide->vertices.size(), b.slide->vertices.size());
    for (std::size_t i = 0; i < a.slide->vertices.size(); ++i) ASSERT_EQ(a.slide->vertices[i], b.slide->vertices[i]);
    // Three indices make a triangle. This ties triangleCount, which the limit checks rely on, to
    // the mesh that is really built.
    EXPECT_EQ(a.slide->indices.size(), TrackBuilder::triangleCount(l) * 3);
    // An index at or past the vertex count would make whoever reads the mesh go beyond its vertex
    // array.
    for (auto i : a.slide->indices) ASSERT_LT(i, a.slide->vertices.size());
}

TEST(TrackBuilder, ShippedLevelsRiseInLengthAndKeepTheirGroundClear) {
    ContentResult r = ContentLoader::loadDirectory(ContentLoader::defaultDirectory());
    ASSERT_TRUE(r) << r.error;
    float last = 0;
    for (const LevelDef& l : r.content->levels) {
        TrackGeometry g = TrackBuilder::build(l);
        // Compared with the level before it in file order. Equal lengths pass, a shorter one does
        // not, so inserting or moving a level has to respect the order.
        EXPECT_GE(g.length, last) << l.name;
        EXPECT_GE(g.length, 145.0f) << l.name;
        EXPECT_LE(g.length, 620.0f) << l.name;
        last = g.length;
        std::size_t coins = g.coins.size();
        EXPECT_GE(coins, 20u) << l.name;
        EXPECT_LE(coins, 60u) << l.name;
        // No fail surface may come near the slide itself: a ground slab that reached up under another
        // stretch of the track would end a good run.
        for (const Box& slab : g.ground) {
            // Half the height is added along world y, which gives the top face as long as slabs
            // are turned only about the vertical axis.
            float top = slab.centre.y + slab.size.y / 2;
            for (const TrackSample& s : g.samples) {
                // Brings the track point into the slab's own axes, so the footprint test is two
                // plain comparisons. Take a slab 10 by 40 in x and z, turned 90 degrees about the
                // vertical, and a point 15 away along world x: locally it lies 15 along z, inside
                // the half-size of 20, while untransformed it would seem to miss the half-size of
                // 5.
                Vector3 local = Quaternion::inverse(slab.rotation) * (s.centre - slab.centre);
                bool over = std::fabs(local.x) < slab.size.x / 2 && std::fabs(local.z) < slab.size.z / 2;
                if (over) {
                    // Only points above or below the footprint count. With the top at 7 a centre
                    // line at 10 passes with 3 to spare; at 9 the gap of 2 fails, as does any
                    // point below the top.
                    ASSERT_GT(s.centre.y - top, 2.5f) << l.name << " at " << s.distance;
                }
            }
        }
    }
}

}  // namespace
}  // namespace flume
