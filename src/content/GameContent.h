#pragma once
// Everything the scenes build from, made once per run and shared by every load: the content data
// and each level's track geometry (meshes that renderers and colliders share).
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TrackBuilder.h"

namespace flume {

struct GameContent {
    Content data;
    std::vector<TrackGeometry> tracks;  // element i for level index i

    // Loads the content directory and builds every track; the error names file and place.
    static std::shared_ptr<GameContent> load(const std::string& dir, std::string& error);
    static std::shared_ptr<GameContent> fromData(Content data);
};

}  // namespace flume
