#pragma once
// The water park round a level's slide, for the eye only: the fibreglass rim and outer shell of the
// slide, its support pillars, the start tower, the sand deck round the splash pool with umbrellas
// and palm trees, and the finish gate over the pool. Nothing here has a collider, a tag or a
// trigger, so the ride is the same with or without it.
//
// The meshes are made from a track's geometry once per run (the first time its level content is
// built) and kept while the track's slide mesh lives; a gameplay load only adds one renderer per
// material, sharing them.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/mesh/Mesh.h"
#include "content/TrackBuilder.h"

namespace flume {

class Transform;

class Decor {
public:
    // The decor of `track`, made at the first call for its slide mesh and shared after that.
    static std::shared_ptr<const Decor> of(const TrackGeometry& track);

    // One object per material under `parent`, each drawing its merged mesh (in world space, like
    // the slide's).
    void addTo(Transform* parent) const;

    struct Part {
        std::string name;
        MaterialPtr material;
        MeshPtr mesh;
    };
    const std::vector<Part>& parts() const { return parts_; }

private:
    explicit Decor(const TrackGeometry& track);
    std::vector<Part> parts_;
};

}  // namespace flume
