// Feeds arbitrary text to the content loader as each of its five files. The first byte picks the
// file; the rest is its text. A parse must end with either content or a one-line message naming
// the file, and every level that parses, up to the largest the limits allow, must build into a
// track of the size the loader worked out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "content/TrackBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kFiles[] = {"levels.json", "vehicles.json", "items.json", "settings.json", "obstacles.json"};
    if (size == 0) return 0;
    const std::string file = kFiles[data[0] % 5];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    flume::Content content;
    const std::string error = flume::ContentLoader::parseFile(file, text, content);
    if (!error.empty()) {
        if (error.rfind(file + ": ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (const flume::LevelDef& level : content.levels) {
        if (level.centreLength() > flume::LevelLimits::kLength) std::abort();
        flume::TrackGeometry track = flume::TrackBuilder::build(level);
        if (track.samples.empty() || !track.slide) std::abort();
        if (track.slide->indices.size() != flume::TrackBuilder::triangleCount(level) * 3) std::abort();
    }
    return 0;
}
