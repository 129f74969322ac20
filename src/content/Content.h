#pragma once
// The game's content as data: levels (tracks, coins, obstacles), vehicles, items and settings,
// read from content/*.json. Loading never throws: a broken file yields a message naming the
// file and the place (byte, line and column, or the field's path) and what is wrong.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace flume {

// One piece of a slide's centre line. A straight has a length; a turn has an angle (degrees,
// positive to the right) and a radius. Height is lost evenly along the piece.
struct TrackSegment {
    float length = 0;
    float turn = 0;
    float radius = 0;
    float drop = 0;
    float bank = 0;       // degrees; the outer edge of a turn is raised
    float width = 0;      // 0: the level's width
    bool failZone = false; // a fall zone sits outside the outer edge of this turn

    // Metres of centre line: the length of a straight, the arc of a turn.
    float centreLength() const;
};

// Coins along the track: `count` coins from distance `at`, `spacing` apart, moving across from
// lateral offset `offset` to `offsetTo` (an arc when they differ).
struct CoinRun {
    float at = 0;
    int count = 1;
    float spacing = 3;
    float offset = 0;
    float offsetTo = 0;
};

// A kind of loose obstacle, as obstacles.json gives it and the levels name it: the shape and sizes
// of its collider, the mass it has once the rider's knock sets it loose, and how it is drawn: as a
// primitive as tall as the shape and as wide as its narrower side.
enum class ObstacleShape { Sphere, Capsule, Box };
enum class ObstacleMesh { Sphere, Capsule, Box, Cylinder };

struct ObstacleKind {
    std::string name;
    ObstacleShape shape = ObstacleShape::Sphere;
    float radius = 0.5f;    // of a sphere or a capsule
    float height = 1;       // of a capsule standing upright, end to end
    Vector3 size{1, 1, 1};  // of a box
    float mass = 1;         // kg
    ObstacleMesh mesh = ObstacleMesh::Sphere;
    Color color = Color::white();

    // The shape's full width, height and depth.
    Vector3 extents() const;
    // How high its centre stands over the floor it rests on.
    float restHeight() const { return extents().y / 2; }
};

// A loose obstacle on a level's slide, `at` metres down the track and `offset` to the right.
struct ObstacleDef {
    float at = 0;
    float offset = 0;
    std::string kind;   // the name of one of the obstacle kinds
    ObstacleKind type;  // that kind, filled in once every content file is read (ContentLoader::resolve)
};

// The most one level may hold. The longest shipped level has 620 m of slide, 13 pieces, 60 coins and
// 5 obstacles: these leave room for levels many times that, while a level past them would take
// seconds to build and hundreds of megabytes to ride, and is refused when the content loads. The
// length is as long as a slide has been ridden to its finish by the bot in the tests (the last
// level's slide ten times over and more); a longer one would need that ride first.
struct LevelLimits {
    static constexpr float kLength = 6500;             // metres of centre line
    static constexpr std::size_t kSegments = 1000;
    static constexpr std::size_t kTriangles = 400000;  // of the slide's mesh (and collider)
    static constexpr long kCoins = 2000;
    static constexpr std::size_t kObstacles = 500;
};

struct LevelDef {
    std::string name;
    std::string objective;
    float width = 5.0f;   // inside width of the channel
    float depth = 1.6f;   // from the floor to the lip
    float lip = 0.5f;     // flat rim outside each wall
    float startHeight = 40.0f;
    // How hard the slide's surface holds a tube's keel across its heading (the slide's friction; the
    // keel multiplies it). Low, a tube slides round the bends whichever way it points, like a puck in
    // a gutter; high, it goes where it points and must be steered round them.
    float grip = 0.5f;
    std::vector<TrackSegment> segments;
    std::vector<CoinRun> coins;
    std::vector<ObstacleDef> obstacles;

    float centreLength() const;  // of all the pieces
    long coinCount() const;      // of all the runs
};

// The shapes a vehicle's model and an item's model are made as (assets/ builds each one).
inline constexpr std::array<std::string_view, 6> kVehicleModels{"ring", "donut", "flamingo", "twister", "thunder", "wave"};
inline constexpr std::array<std::string_view, 5> kItemModels{"cap", "shades", "snorkel", "captainHat", "crown"};

struct VehicleDef {
    std::string name;
    std::string model = "ring";  // one of kVehicleModels
    float engineRPM = 0, speed = 0, stability = 0, brakes = 0;
    int price = 0;
    Vector3 itemPos;
    Color tubeColor = Color::white();
    Color riderColor = Color::white();
};

struct ItemDef {
    std::string name;
    std::string model = "cap";  // one of kItemModels; worn on the rider's head
    int price = 0;
    float first = 0, second = 0, third = 0;
    Color color = Color::white();
};

struct GameSettings {
    std::string privacyPolicyUrl;
    std::string storePageUrl;
    std::string packageName;  // the app's id in the phone's store
    std::string menuWelcome;  // typed letter by letter under the main menu's title; may be empty
    // At a person's window or browser, the stand-in ad network fills at most one interstitial in
    // this many seconds, as a real network's frequency cap does; 0 caps nothing.
    float interstitialCapSeconds = 45;
};

struct Content {
    std::vector<ObstacleKind> obstacleKinds;
    std::vector<LevelDef> levels;
    std::vector<VehicleDef> vehicles;
    std::vector<ItemDef> items;
    GameSettings settings;
};

struct ContentResult {
    std::optional<Content> content;
    std::string error;  // empty on success
    explicit operator bool() const { return content.has_value(); }
};

class ContentLoader {
public:
    // A content file is a regular file of at most this many bytes (the game's own are some KB),
    // and a text in one at most this long: no file can make the game read or hold without end.
    static constexpr std::size_t kLargestFile = 4u << 20;
    static constexpr std::size_t kLongestText = 2000;

    // Reads obstacles.json, levels.json, vehicles.json, items.json and settings.json from `dir`,
    // then resolves what the files name in each other.
    static ContentResult loadDirectory(const std::string& dir);
    // One file's text, as `fileName` names it in messages: "obstacles", "levels", "vehicles",
    // "items" or "settings" by the file's stem. Fills the matching part of `into`; returns the
    // error or "".
    static std::string parseFile(const std::string& fileName, const std::string& text, Content& into);
    // Gives every obstacle of every level the kind it names; returns the error or "". `levelsFile`
    // names the levels' file in the message.
    static std::string resolve(Content& content, const std::string& levelsFile = "levels.json");
    // Where the content of this build lives: $FLUME_CONTENT_DIR, else the source tree's content/.
    static std::string defaultDirectory();
};

}  // namespace flume
