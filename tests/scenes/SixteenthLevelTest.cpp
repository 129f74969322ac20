// A sixteenth level and a new kind of obstacle added as data only, in a copy of the shipped content:
// the bot finds the level on the level list and plays it to the finish, headless, and the new kind
// stands on its slide as its data says, and once knocked loose it has its mass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/render/MeshFilter.h"
#include "playflow/gameManager.h"
#include "soak/GameRun.h"
#include "soak/ScratchDir.h"

namespace flume::test {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `text` with `entry` added as the last element of its last list.
std::string appended(const std::string& text, const std::string& entry) {
    const std::size_t end = text.rfind(']');
    return text.substr(0, end) + ",\n" + entry + "\n" + text.substr(end);
}

// The shipped content with one more kind and one more level, which has a crate on its first straight.
class ExtendedContent {
public:
    ExtendedContent() {
        const fs::path shipped = ContentLoader::defaultDirectory();
        dir_ = dir.path() / "content";
        fs::create_directories(dir_);
        for (const auto& file : fs::directory_iterator(shipped)) fs::copy_file(file.path(), dir_ / file.path().filename());
        write("obstacles.json", appended(read(dir_ / "obstacles.json"),
                                         R"({"name": "crate", "shape": "box", "size": [0.9, 0.9, 0.9], "mass": 4,
                                             "color": [0.62, 0.42, 0.22]})"));
        write("levels.json", appended(read(dir_ / "levels.json"), R"({
            "name": "Level 16", "objective": "Mind the crate!", "startHeight": 34,
            "segments": [{"length": 30, "drop": 7.5}, {"turn": 35, "radius": 50, "drop": 2.5, "bank": 8},
                         {"length": 30, "drop": 4.0}, {"turn": -35, "radius": 50, "drop": 2.5, "bank": 8},
                         {"length": 35, "drop": 5.0}],
            "coins": [{"at": 40, "count": 5, "spacing": 4}],
            "obstacles": [{"at": 14, "kind": "crate"}, {"at": 100, "offset": 1.2, "kind": "buoy"}]})"));
        if (const char* was = std::getenv("FLUME_CONTENT_DIR")) previous_ = was;
        setenv("FLUME_CONTENT_DIR", dir_.c_str(), 1);
    }
    ~ExtendedContent() {
        if (previous_)
            setenv("FLUME_CONTENT_DIR", previous_->c_str(), 1);
        else
            unsetenv("FLUME_CONTENT_DIR");
    }

private:
    void write(const char* name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
    ScratchDir dir;
    fs::path dir_;
    std::optional<std::string> previous_;
};

TEST(SixteenthLevel, ANewLevelAndObstacleKindAreDataOnly) {
    ExtendedContent content;
    GameRun run;
    ASSERT_EQ(run.session().content()->levelCount(), 16u);

    // From the splash through the menus to level 16, to its finish and the coins counted.
    run.session().enterFirstScene();
    std::ostringstream out;
    EXPECT_EQ(run.playLevels(16, 16, out), 0) << out.str();
    EXPECT_NE(out.str().find("level 16: finished"), std::string::npos) << out.str();
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Level_Number), 17);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::levelUnlockKey(0, 16)), 1);

    // Hands off, the tube runs straight into the crate on the first straight.
    run.enterLevel(16, false);
    GameObject* crate = run.engine().scenes().activeScene().findAny("Crate1");
    ASSERT_TRUE(crate);
    ASSERT_TRUE(crate->compareTag("Physics"));
    auto* box = crate->getComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->size.x, 0.9f);
    const Mesh& mesh = *crate->getComponent<MeshFilter>()->mesh;
    EXPECT_NEAR(mesh.boundsMax().y - mesh.boundsMin().y, 0.9f, 1e-4f);
    ASSERT_TRUE(run.runUntil(10, [&] { return crate->getComponent<Rigidbody>() != nullptr; })) << "the crate was never knocked";
    run.frame();
    EXPECT_FLOAT_EQ(crate->getComponent<Rigidbody>()->mass, 4);
}

}  // namespace
}  // namespace flume::test
