#pragma once
// Everything the scenes build from, shared by every load of a run: the content data and each
// level's track geometry (meshes that renderers and colliders share). A level's geometry is built
// the first time something asks for it, so the start of the game pays only for the levels it shows.
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TrackBuilder.h"

namespace flume {

struct GameContent {
    Content data;

    std::size_t levelCount() const { return data.levels.size(); }
    // The geometry of level index `i` (< levelCount()), built at the first call and kept for the
    // run. Main thread only.
    const TrackGeometry& track(std::size_t i) const;
    // How many levels' geometry has been built so far.
    std::size_t tracksBuilt() const;

    // Loads the content directory; the error names file and place.
    static std::shared_ptr<GameContent> load(const std::string& dir, std::string& error);
    static std::shared_ptr<GameContent> fromData(Content data);

private:
    mutable std::vector<std::unique_ptr<const TrackGeometry>> tracks_;  // element i for level index i
};

}  // namespace flume
