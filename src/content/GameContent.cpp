#include "content/GameContent.h"

namespace flume {

std::shared_ptr<GameContent> GameContent::fromData(Content data) {
    auto g = std::make_shared<GameContent>();
    g->data = std::move(data);
    g->tracks.reserve(g->data.levels.size());
    for (const LevelDef& l : g->data.levels) g->tracks.push_back(TrackBuilder::build(l));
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
