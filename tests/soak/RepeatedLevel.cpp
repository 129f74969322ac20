/*
 * Writes a content directory in which only levels.json differs from the default one. The default
 * content is loaded first, which checks the index and gives the level's length; the raw JSON is
 * then edited, so fields that are not replaced pass through unchanged.
 */
#include "soak/RepeatedLevel.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/Content.h"

namespace flume::test {

std::string writeRepeatedLevel(const std::filesystem::path& dir, int levelIndex, int copies, float upTo) {
    namespace fs = std::filesystem;
    const fs::path from = ContentLoader::defaultDirectory();
    const ContentResult loaded = ContentLoader::loadDirectory(from.string());
    if (!loaded.content) return loaded.error;
    // A negative index turns into a huge unsigned value, so the one check below rejects it too.
    const auto index = static_cast<std::size_t>(levelIndex);
    if (index >= loaded.content->levels.size()) return "no level " + std::to_string(levelIndex);
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The first error skips the remaining copies, because a later successful copy would clear
    // `ec`.
    for (const char* name : {"obstacles.json", "vehicles.json", "items.json", "settings.json"})
        if (!ec) fs::copy_file(from / name, dir / name, fs::copy_options::overwrite_existing, ec);
    if (ec) return dir.string() + ": " + ec.message();

    nlohmann::json levels = nlohmann::json::parse(std::ifstream(from / "levels.json"));
    nlohmann::json& level = levels["levels"][index];
    const float length = loaded.content->levels[index].centreLength();
    nlohmann::json segments = nlohmann::json::array(), coins = nlohmann::json::array(),
                   obstacles = nlohmann::json::array();
    for (int k = 0; k < copies; ++k) {
        // With a length of 300, a coin run at 40 lands at 640 in the third copy.
        const float shift = static_cast<float>(k) * length;
        for (const auto& piece : level["segments"]) segments.push_back(piece);
        for (nlohmann::json run : level["coins"]) {
            run["at"] = run["at"].get<float>() + shift;
            coins.push_back(run);
        }
        for (nlohmann::json obstacle : level.value("obstacles", nlohmann::json::array())) {
            obstacle["at"] = obstacle["at"].get<float>() + shift;
            obstacles.push_back(obstacle);
        }
    }
    // For example, three copies of 300 with `upTo` 1000 leave 100, added as a straight that drops
    // 5. A remainder below 1, or the default `upTo` of 0, adds nothing.
    if (const float rest = upTo - length * static_cast<float>(copies); rest >= 1)
        segments.push_back({{"length", rest}, {"drop", rest * 0.05f}});
    level["segments"] = segments;
    level["coins"] = coins;
    level["obstacles"] = obstacles;
    std::ofstream out(dir / "levels.json");
    out << levels.dump();
    return out ? "" : (dir / "levels.json").string() + ": cannot be written";
}

}  // namespace flume::test
