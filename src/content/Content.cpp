/*
 * Turns the JSON content files of one directory into a single Content, or into a message that
 * names the file, the place and the reason of the first failure. loadDirectory drives it: each
 * file is read whole, parsed while KeyWatch looks for repeated keys, and handed to readInto, which
 * picks a reading routine by the file's stem. Those routines pull fields through Reader, whose
 * checks throw FieldError; parseFile catches it and turns it into text, so these errors travel as
 * strings from there on. Obstacles name their kind by text, so resolve must run after both the
 * levels and the kinds have been read.
 */
#include "content/Content.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/TrackBuilder.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Mathf.h"
#include "platform/core/OneLine.h"

namespace flume {

namespace {

using json = nlohmann::json;

// A failed field read: its path inside the file and what is wrong there.
struct FieldError {
    // The path is built from keys and list positions, such as /levels/0/width. An empty path
    // stands for the file's root, which parseFile words as "the file".
    std::string path, what;
};

// Reads typed fields out of one JSON object, tracking where it is for messages.
class Reader {
public:
    // Only a reference to the JSON value is kept, so the parsed tree must outlive the Reader.
    // Refusing anything but an object here lets the field methods look up keys without checking
    // again.
    Reader(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw FieldError{path_, "must be an object"};
    }

    // A number of the field's range; a value no float holds (1e39) is out of range, never infinity.
    float number(const char* key, std::optional<float> def = std::nullopt, float min = -1e9f, float max = 1e9f) const {
        // Only an absent key takes the default. A key that is present with null counts as given
        // and fails the type check below.
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (def) return *def;
            throw FieldError{at(key), "is missing"};
        }
        if (!it->is_number()) throw FieldError{at(key), "must be a number"};
        return inRange(it->get<double>(), min, max, at(key));
    }
    int integer(const char* key, std::optional<int> def = std::nullopt, int min = -1000000000, int max = 1000000000) const {
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (def) return *def;
            throw FieldError{at(key), "is missing"};
        }
        // A number written with a fraction or exponent is refused even when its value is whole: 3
        // passes, 3.0 does not.
        if (!it->is_number_integer()) throw FieldError{at(key), "must be a whole number"};
        // An unsigned value past the signed range would wrap round when read as signed.
        const bool huge = it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX);
        // INT64_MAX stands in for a larger value. It lies above any int `max`, so the range check
        // below refuses it.
        const std::int64_t v = huge ? INT64_MAX : it->get<std::int64_t>();
        if (v < min || v > max)
            throw FieldError{at(key), "must lie between " + std::to_string(min) + " and " + std::to_string(max)};
        // Both bounds are ints, so a value that passed the check fits and the cast loses nothing.
        return static_cast<int>(v);
    }
    std::string text(const char* key, std::optional<std::string> def = std::nullopt) const {
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (def) return *def;
            throw FieldError{at(key), "is missing"};
        }
        if (!it->is_string()) throw FieldError{at(key), "must be a text in double quotes"};
        std::string v = it->get<std::string>();
        // The size counts bytes, not letters, so a text with accented or non-Latin letters reaches
        // the limit with fewer characters.
        if (v.size() > ContentLoader::kLongestText)
            throw FieldError{at(key), "is a text of " + std::to_string(v.size()) + " bytes; a text may hold at most " +
                                          std::to_string(ContentLoader::kLongestText)};
        return v;
    }
    // A text that must be one of `options`.
    template <std::size_t N>
    std::string choice(const char* key, std::string def, const std::array<std::string_view, N>& options) const {
        // The default goes through the same comparison as a given word, so it has to be one of the
        // options itself.
        std::string v = text(key, def);
        for (std::string_view o : options)
            if (v == o) return v;
        std::string list;
        for (std::string_view o : options) list += (list.empty() ? "\"" : ", \"") + std::string(o) + "\"";
        throw FieldError{at(key), "must be one of " + list + ", not \"" + v + "\""};
    }
    bool flag(const char* key, bool def) const {
        auto it = j_.find(key);
        if (it == j_.end()) return def;
        if (!it->is_boolean()) throw FieldError{at(key), "must be true or false"};
        return it->get<bool>();
    }
    Vector3 vector(const char* key, float min, float max) const {
        auto it = j_.find(key);
        if (it == j_.end()) throw FieldError{at(key), "is missing"};
        // The order of these tests matters: the type and the size are settled before any element
        // is indexed, because indexing past the end of a constant JSON array is not checked.
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
            throw FieldError{at(key), "must be [x, y, z]"};
        float c[3];
        // A bad component is reported with its own position, for example /vehicles/0/itemPos/1 for
        // the y value.
        for (std::size_t i = 0; i < 3; ++i) c[i] = inRange((*it)[i].get<double>(), min, max, at(key) + "/" + std::to_string(i));
        return {c[0], c[1], c[2]};
    }
    Color color(const char* key, Color def) const {
        auto it = j_.find(key);
        if (it == j_.end()) return def;
        if (!it->is_array() || (it->size() != 3 && it->size() != 4)) throw FieldError{at(key), "must be [r, g, b] or [r, g, b, a]"};
        // Alpha starts at 1, so a colour given as three numbers is opaque.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) throw FieldError{at(key), "must hold numbers from 0 to 1"};
            const double v = (*it)[i].get<double>();
            if (!(v >= 0 && v <= 1)) throw FieldError{at(key), "must hold numbers from 0 to 1"};
            c[i] = static_cast<float>(v);
        }
        return {c[0], c[1], c[2], c[3]};
    }
    // Each element of an array field, with its path; a missing optional array is empty.
    template <class F>
    void each(const char* key, bool required, F&& f) const {
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (required) throw FieldError{at(key), "is missing"};
            return;
        }
        if (!it->is_array()) throw FieldError{at(key), "must be a list in [ ]"};
        // The Reader passed to `f` is a temporary that ends with the call, so `f` must take what
        // it needs and not keep the Reader. Elements come in list order, and a throw from `f` ends
        // the walk at the first bad one.
        for (std::size_t i = 0; i < it->size(); ++i) f(Reader((*it)[i], at(key) + "/" + std::to_string(i)), i);
    }
    const std::string& path() const { return path_; }

private:
    std::string at(const char* key) const { return path_ + "/" + key; }
    // The comparison is made on the double, before narrowing, so 1e39 is refused while it is still
    // an ordinary number. The bounds are floats themselves, so rounding an accepted value to float
    // cannot push it outside them. The negated test would also refuse NaN.
    static float inRange(double v, float min, float max, const std::string& path) {
        if (!(v >= min && v <= max))
            throw FieldError{path, "must lie between " + fmt(min) + " and " + fmt(max) + ", not " + fmt(v)};
        return static_cast<float>(v);
    }
    // A stream prints six significant digits, which hides the error of a float bound widened to
    // double: 0.05f shows as 0.05 and 1e9f as 1e+09.
    static std::string fmt(double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }
    const json& j_;
    std::string path_;
};

// A key an object holds twice: the parser would keep the last silently.
struct DuplicateKey {
    std::string path;
};

// Follows the parse, object by object and element by element, to refuse a key given twice with
// the place it stands at.
class KeyWatch {
public:
    // The parser calls this for each event in reading order. Returning true keeps the value in the
    // result; the watch only observes, or stops the parse by throwing.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: frames_.push_back({true, {}, {}, 0}); break;
            case json::parse_event_t::array_start: frames_.push_back({false, {}, {}, 0}); break;
            case json::parse_event_t::key: {
                Frame& f = frames_.back();
                // The key is stored in the frame before the duplicate test, because path() reads
                // it from there to name the repeated key.
                f.key = parsed.get<std::string>();
                if (!f.keys.insert(f.key).second) throw DuplicateKey{path()};
                break;
            }
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                frames_.pop_back();
                // The closed container's frame must go first, so that elementDone counts on its
                // parent. In a list of objects, closing the first one moves the list's index from
                // 0 to 1.
                elementDone();
                break;
            case json::parse_event_t::value: elementDone(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;    // an object's latest key
        std::size_t index;  // an array's next element
    };
    // Only lists count their elements, as places in an object are named by key. No frame is left
    // once the root itself has closed.
    void elementDone() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    // Where the latest key stands, as the loader's messages name places: /levels/0/width.
    std::string path() const {
        std::string p;
        // Frames run from the root inwards. For a level that gives its width twice they hold the
        // key levels, the index 0 and the key width, which makes /levels/0/width.
        for (const Frame& f : frames_) p += "/" + (f.object ? oneLine(f.key, 40) : std::to_string(f.index));
        return p;
    }
    std::vector<Frame> frames_;
};

std::string linePosition(const std::string& text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The parser's message without its "[json.exception...]" id.
std::string_view withoutId(std::string_view what) {
    if (auto b = what.find("] "); what.starts_with("[") && b != std::string_view::npos) what.remove_prefix(b + 2);
    return what;
}

// The reason of a syntax error, without the id and the position the message repeats ("parse error
// at line 1, column 7: "); the text read last, which can be a whole broken file, is cut short.
std::string parseReason(std::string_view what) {
    what = withoutId(what);
    // The colon is searched for only after "column ", so one earlier in the message is not taken
    // for the end of the position. A message without a position stays as it is.
    if (auto c = what.find("column "); c != std::string_view::npos)
        if (auto colon = what.find(": ", c); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    constexpr std::string_view kLastRead = "; last read: ";
    const auto last = what.find(kLastRead);
    if (last == std::string_view::npos) return oneLine(what);
    // The two halves go through oneLine separately, so the limit of 40 falls on the last-read text
    // and not on the reason before it.
    return oneLine(what.substr(0, last)) + std::string(kLastRead) + oneLine(what.substr(last + kLastRead.size()), 40);
}

// Refuses a level past what one level may hold, naming the part that holds too much.
void checkLimits(const LevelDef& l, const std::string& path) {
    // This helper always throws, so the first limit a level breaks is the one reported.
    auto over = [&](const std::string& part, const std::string& holds, const std::string& most) {
        throw FieldError{path + part, holds + "; a level may hold at most " + most};
    };
    if (l.segments.size() > LevelLimits::kSegments)
        over("/segments", "holds " + std::to_string(l.segments.size()) + " pieces of track",
             std::to_string(LevelLimits::kSegments));
    // The length is rounded up for the message. Against a limit of 1000 m, a slide of 1000.2 m is
    // reported as 1001 m; rounding to the nearest would show 1000 m, which looks allowed.
    if (const float length = l.centreLength(); length > LevelLimits::kLength)
        over("/segments", "make " + std::to_string(static_cast<long>(std::ceil(length))) + " m of slide",
             std::to_string(std::lround(LevelLimits::kLength)) + " m");
    // The triangles are counted only after the number of pieces and the total length have passed
    // their limits.
    if (const std::size_t triangles = TrackBuilder::triangleCount(l); triangles > LevelLimits::kTriangles)
        over("/segments", "make a slide of " + std::to_string(triangles) + " triangles",
             std::to_string(LevelLimits::kTriangles) + " triangles");
    if (const long coins = l.coinCount(); coins > LevelLimits::kCoins)
        over("/coins", "holds " + std::to_string(coins) + " coins", std::to_string(LevelLimits::kCoins));
    if (l.obstacles.size() > LevelLimits::kObstacles)
        over("/obstacles", "holds " + std::to_string(l.obstacles.size()) + " obstacles",
             std::to_string(LevelLimits::kObstacles));
}

LevelDef readLevel(const Reader& r) {
    LevelDef l;
    l.name = r.text("name");
    l.objective = r.text("objective", "");
    l.width = r.number("width", 5.0f, 2.0f, 20.0f);
    l.depth = r.number("depth", 1.6f, 0.3f, 6.0f);
    l.lip = r.number("lip", 0.5f, 0.0f, 4.0f);
    l.startHeight = r.number("startHeight", 40.0f, 1.0f, 1000.0f);
    l.grip = r.number("grip", 0.5f, 0.0f, 2.0f);
    r.each("segments", true, [&](const Reader& s, std::size_t) {
        TrackSegment seg;
        seg.turn = s.number("turn", 0.0f, -360.0f, 360.0f);
        // A turn makes the piece an arc, which needs a radius; no turn makes it straight, which
        // needs a length. Only the field that applies is read, so the other one is ignored if
        // given.
        if (seg.turn != 0) {
            seg.radius = s.number("radius", std::nullopt, 3.0f, 1000.0f);
        } else {
            seg.length = s.number("length", std::nullopt, 0.5f, 2000.0f);
        }
        seg.drop = s.number("drop", 0.0f, -50.0f, 200.0f);
        seg.bank = s.number("bank", 0.0f, -60.0f, 60.0f);
        // 0 (or none) keeps the level's width; a piece of its own is as wide as a level may be.
        seg.width = s.number("width", 0.0f, 0.0f, 20.0f);
        // The range above lets 0 to 20 through, so the gap between 0 and 2 is closed here: a width
        // of 1.5 passes the first check and is refused by this one.
        if (seg.width != 0 && seg.width < 2.0f) {
            std::ostringstream given;
            given << seg.width;
            throw FieldError{s.path() + "/width", "must be 0 (the level's width) or lie between 2 and 20, not " + given.str()};
        }
        seg.failZone = s.flag("failZone", false);
        l.segments.push_back(seg);
    });
    if (l.segments.empty()) throw FieldError{r.path() + "/segments", "must hold at least one piece of track"};
    r.each("coins", false, [&](const Reader& c, std::size_t) {
        CoinRun run;
        run.at = c.number("at", std::nullopt, 0.0f, LevelLimits::kLength);
        run.count = c.integer("count", 1, 1, 200);
        run.spacing = c.number("spacing", 3.0f, 0.2f, 100.0f);
        run.offset = c.number("offset", 0.0f, -10.0f, 10.0f);
        // The default is the offset just read, so a run without offsetTo keeps the same offset at
        // both ends. The offset has to be read first.
        run.offsetTo = c.number("offsetTo", run.offset, -10.0f, 10.0f);
        l.coins.push_back(run);
    });
    r.each("obstacles", false, [&](const Reader& o, std::size_t) {
        ObstacleDef ob;
        ob.at = o.number("at", std::nullopt, 0.0f, LevelLimits::kLength);
        ob.offset = o.number("offset", 0.0f, -10.0f, 10.0f);
        ob.kind = o.text("kind", "ball");  // checked against the kinds once every file is read
        l.obstacles.push_back(ob);
    });
    // The limits depend on the finished lists of segments, coins and obstacles, so this comes
    // after all of them.
    checkLimits(l, r.path());
    return l;
}

// One of `names` (the words a field may hold), as its index.
template <std::size_t N>
std::size_t oneOf(const Reader& r, const char* key, const char* const (&names)[N], std::optional<std::size_t> def = std::nullopt) {
    // Without `def` the fallback stays empty and a missing field is an error. With it, the default
    // word goes through the same search as a given one.
    std::optional<std::string> fallback;
    if (def) fallback = names[*def];
    const std::string word = r.text(key, fallback);
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i]) return i;
    std::string list;
    // Three names come out as "sphere", "capsule" or "box", with the quotes: a comma between the
    // names and "or" before the last.
    for (std::size_t i = 0; i < N; ++i) list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + ("\"" + std::string(names[i]) + "\"");
    throw FieldError{r.path() + "/" + key, "must be " + list + ", not " + quotedLine(word, 40)};
}

ObstacleKind readObstacleKind(const Reader& r) {
    // The index of a word in these two lists is cast straight to the enum, so their order must
    // match the order of the enum's values.
    static const char* const shapes[] = {"sphere", "capsule", "box"};
    static const char* const meshes[] = {"sphere", "capsule", "box", "cylinder"};
    ObstacleKind k;
    k.name = r.text("name");
    if (k.name.empty()) throw FieldError{r.path() + "/name", "must not be empty"};
    k.shape = static_cast<ObstacleShape>(oneOf(r, "shape", shapes));
    switch (k.shape) {
        case ObstacleShape::Sphere: k.radius = r.number("radius", std::nullopt, 0.05f, 5.0f); break;
        case ObstacleShape::Capsule:
            k.radius = r.number("radius", std::nullopt, 0.05f, 5.0f);
            // A capsule is at least as high as its two round ends together, so the radius must be
            // read first. A radius of 0.5 asks for a height of 1 or more, and the largest radius,
            // 5, leaves only 10.
            k.height = r.number("height", std::nullopt, 2 * k.radius, 10.0f);
            break;
        case ObstacleShape::Box: k.size = r.vector("size", 0.05f, 10.0f); break;
    }
    k.mass = r.number("mass", 1.0f, 0.05f, 1000.0f);
    // The shape's index serves as the default mesh, which works because both lists begin with the
    // same three words. A box without a mesh field is therefore drawn as a box.
    k.mesh = static_cast<ObstacleMesh>(oneOf(r, "mesh", meshes, static_cast<std::size_t>(k.shape)));
    k.color = r.color("color", Color::white());
    return k;
}

// The list a file fills is emptied first, so reading it again replaces the old entries instead of
// adding to them. A throw part way leaves `into` partly filled, so a caller must not use it after
// an error.
void readInto(const std::string& stem, const json& root, Content& into) {
    Reader r(root, "");
    if (stem == "obstacles") {
        into.obstacleKinds.clear();
        r.each("kinds", true, [&](const Reader& k, std::size_t i) {
            ObstacleKind kind = readObstacleKind(k);
            // Each earlier kind added exactly one entry, so the list holds `i` of them here and
            // `j` is also the position in the file. Unique names let resolve take the first match.
            for (std::size_t j = 0; j < i; ++j)
                if (into.obstacleKinds[j].name == kind.name)
                    throw FieldError{k.path() + "/name", quotedLine(kind.name, 40) + " is the name of kind " + std::to_string(j) + " already"};
            into.obstacleKinds.push_back(std::move(kind));
        });
        if (into.obstacleKinds.empty()) throw FieldError{"/kinds", "must hold at least one kind of obstacle"};
    } else if (stem == "levels") {
        into.levels.clear();
        r.each("levels", true, [&](const Reader& l, std::size_t) { into.levels.push_back(readLevel(l)); });
        if (into.levels.empty()) throw FieldError{"/levels", "must hold at least one level"};
    } else if (stem == "vehicles") {
        into.vehicles.clear();
        r.each("vehicles", true, [&](const Reader& v, std::size_t) {
            VehicleDef d;
            d.name = v.text("name");
            d.model = v.choice("model", "ring", kVehicleModels);
            d.engineRPM = v.number("engineRPM", std::nullopt, 0, 100);
            d.speed = v.number("speed", std::nullopt, 0, 100);
            d.stability = v.number("stability", std::nullopt, 0, 100);
            d.brakes = v.number("brakes", 0.0f, 0, 100);
            d.price = v.integer("price", std::nullopt, 0, 1000000);
            d.itemPos = v.vector("itemPos", -1000, 1000);
            d.tubeColor = v.color("tubeColor", Color::white());
            d.riderColor = v.color("riderColor", Color::white());
            into.vehicles.push_back(d);
        });
        if (into.vehicles.empty()) throw FieldError{"/vehicles", "must hold at least one vehicle"};
    } else if (stem == "items") {
        into.items.clear();
        r.each("items", true, [&](const Reader& v, std::size_t) {
            ItemDef d;
            d.name = v.text("name");
            d.model = v.choice("model", "cap", kItemModels);
            d.price = v.integer("price", std::nullopt, 0, 1000000);
            d.first = v.number("first", 0.0f, 0, 1);
            d.second = v.number("second", 0.0f, 0, 1);
            d.third = v.number("third", 0.0f, 0, 1);
            d.color = v.color("color", Color::white());
            into.items.push_back(d);
        });
        if (into.items.empty()) throw FieldError{"/items", "must hold at least one item"};
    } else if (stem == "settings") {
        into.settings.privacyPolicyUrl = r.text("privacyPolicyUrl");
        into.settings.storePageUrl = r.text("storePageUrl");
        into.settings.packageName = r.text("packageName");
        into.settings.menuWelcome = r.text("menuWelcome", std::string());
        into.settings.interstitialCapSeconds = r.number("interstitialCapSeconds", 45.0f, 0.0f, 3600.0f);
    } else {
        // The empty path makes parseFile begin the sentence with "the file".
        throw FieldError{"", "is not a content file this game knows (obstacles, levels, vehicles, items, settings)"};
    }
}

}  // namespace

// Full sizes along each axis, not halves. A capsule of radius 0.5 and height 2 gives 1 by 2 by 1,
// its height including the round ends.
Vector3 ObstacleKind::extents() const {
    switch (shape) {
        case ObstacleShape::Sphere: return Vector3::one() * (2 * radius);
        case ObstacleShape::Capsule: return {2 * radius, height, 2 * radius};
        case ObstacleShape::Box: return size;
    }
    return size;
}

// The length of an arc is its radius times its angle in radians: radius 10 and turn -90 give about
// 15.7. The sign of the turn only tells the direction, so it is dropped. The piece's drop does not
// count towards the length.
float TrackSegment::centreLength() const { return turn != 0 ? radius * std::fabs(turn) * Mathf::Deg2Rad : length; }

float LevelDef::centreLength() const {
    // Summing in double keeps rounding errors from building up over many pieces; only the total is
    // narrowed.
    double total = 0;
    for (const TrackSegment& s : segments) total += s.centreLength();
    return static_cast<float>(total);
}

long LevelDef::coinCount() const {
    long total = 0;
    // Adds up the coins, not the runs: runs of 5 and 3 count as 8.
    for (const CoinRun& c : coins) total += c.count;
    return total;
}

std::string ContentLoader::parseFile(const std::string& fileName, const std::string& text, Content& into) {
    // The directory and extension are dropped, so content/levels.json is read as "levels". The
    // match in readInto is exact, capitals included.
    std::string stem = std::filesystem::path(fileName).stem().string();
    json root;
    try {
        // Each parse gets a new KeyWatch, since its frames describe one document only. What it
        // throws passes through the parser to the handler below.
        root = json::parse(text, KeyWatch());
    } catch (const DuplicateKey& e) {
        return fileName + ": " + e.path + " is given twice";
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1, while linePosition and the message count from 0. A byte
        // of 7 becomes offset 6, which on the first line is column 7.
        std::size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        return fileName + ": " + linePosition(text, byte) + " (byte " + std::to_string(byte) + "): " + parseReason(e.what());
    } catch (const json::out_of_range& e) {
        // A number beyond the range of a double, e.g. 1e400; the parser gives no position for it.
        return fileName + ": " + oneLine(withoutId(e.what()));
    }
    try {
        readInto(stem, root, into);
    } catch (const FieldError& e) {
        // A finished message reads like "levels.json: /levels/0/width must lie between 2 and 20,
        // not 50".
        return fileName + ": " + (e.path.empty() ? std::string("the file") : e.path) + " " + e.what;
    }
    return "";
}

// Gives each obstacle the definition its kind name stands for, and stops at the first name that no
// kind has. An empty return means that every obstacle was matched.
std::string ContentLoader::resolve(Content& content, const std::string& levelsFile) {
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        std::vector<ObstacleDef>& obstacles = content.levels[i].obstacles;
        for (std::size_t j = 0; j < obstacles.size(); ++j) {
            ObstacleDef& o = obstacles[j];
            auto kind = std::find_if(content.obstacleKinds.begin(), content.obstacleKinds.end(),
                                     [&](const ObstacleKind& k) { return k.name == o.kind; });
            if (kind != content.obstacleKinds.end()) {
                o.type = *kind;
                continue;
            }
            std::string names;
            for (const ObstacleKind& k : content.obstacleKinds) names += (names.empty() ? "" : ", ") + k.name;
            // No Reader is at hand any more, so the place is rebuilt from the indices in the same
            // form as the other messages. This relies on the levels and obstacles still standing
            // in file order.
            return levelsFile + ": /levels/" + std::to_string(i) + "/obstacles/" + std::to_string(j) + "/kind " +
                   quotedLine(o.kind, 40) + " is none of the obstacle kinds (" + oneLine(names) + ")";
        }
    }
    return "";
}

ContentResult ContentLoader::loadDirectory(const std::string& dir) {
    Content content;
    // All five files are required. The first one that fails ends the load without any content, so
    // the order here also decides which error is seen first.
    for (const char* stem : {"obstacles", "levels", "vehicles", "items", "settings"}) {
        std::filesystem::path p = std::filesystem::path(dir) / (std::string(stem) + ".json");
        std::string text;
        if (std::string err = readBoundedFile(p.string(), kLargestFile, text); !err.empty())
            return {std::nullopt, p.string() + ": " + err};
        if (std::string err = parseFile(p.string(), text, content); !err.empty()) return {std::nullopt, err};
    }
    // Builds the same path the loop used for the levels, so that an unknown kind is reported
    // against the file that names it.
    const std::string levelsFile = (std::filesystem::path(dir) / "levels.json").string();
    if (std::string err = resolve(content, levelsFile); !err.empty()) return {std::nullopt, err};
    return {std::move(content), ""};
}

std::string ContentLoader::defaultDirectory() {
    // The environment variable wins over the directory set at build time, and that one over
    // "content", which is relative to the working directory. A variable set to an empty text
    // counts as not set.
    if (const char* env = std::getenv("FLUME_CONTENT_DIR"); env && *env) return env;
#ifdef FLUME_CONTENT_DIR
    return FLUME_CONTENT_DIR;
#else
    return "content";
#endif
}

}  // namespace flume
