/*
 * Holds the loaded content and builds each level's track geometry on first request; load ends in
 * fromData, so both routes start with no geometry built.
 */
#include "content/GameContent.h"

#include <algorithm>

namespace flume {

const TrackGeometry& GameContent::track(std::size_t i) const {
    // The cache follows the level count as it stands now, since data is public; growing it moves
    // only the pointers, so references already handed out stay valid.
    if (tracks_.size() < data.levels.size()) tracks_.resize(data.levels.size());
    std::unique_ptr<const TrackGeometry>& built = tracks_.at(i);
    if (!built) built = std::make_unique<const TrackGeometry>(TrackBuilder::build(data.levels[i]));
    return *built;
}

std::size_t GameContent::tracksBuilt() const {
    return static_cast<std::size_t>(std::count_if(tracks_.begin(), tracks_.end(), [](const auto& t) { return t != nullptr; }));
}

std::shared_ptr<GameContent> GameContent::fromData(Content data) {
    auto g = std::make_shared<GameContent>();
    g->data = std::move(data);
    return g;
}

std::shared_ptr<GameContent> GameContent::load(const std::string& dir, std::string& error) {
    ContentResult r = ContentLoader::loadDirectory(dir);
    if (!r) {
        error = r.error;
        return nullptr;
    }
    return fromData(std::move(*r.content));
}

}  // namespace flume
