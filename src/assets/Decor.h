#pragma once
// The water park round a level's slide, for the eye only: the fibreglass rim and outer shell of the
// slide, its support pillars, the start tower, the sand deck round the splash pool with umbrellas
// and palm trees, and the finish gate over the pool. Nothing here has a tag or a trigger, and its
// solid pieces (pillars, legs, trunks, crowns, umbrellas, the poolside, the gate) stand in the
// physics world only as shapes on the scenery layer, which no body touches: the ride is the same with
// or without them, while the chase camera keeps clear of them.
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
    // the slide's), and "DecorSolids" with the solid pieces' stand-ins on the scenery layer.
    void addTo(Transform* parent) const;

    struct Part {
        std::string name;
        MaterialPtr material;
        MeshPtr mesh;
    };
    const std::vector<Part>& parts() const { return parts_; }

    // A solid piece's stand-in: a box of `size`, a capsule along its y of radius size.x and full
    // height size.y, or a sphere of radius size.x.
    struct Solid {
        enum class Shape { Box, Capsule, Sphere } shape;
        Vector3 centre;
        Quaternion rotation;
        Vector3 size;
    };
    const std::vector<Solid>& solids() const { return solids_; }

private:
    explicit Decor(const TrackGeometry& track);
    std::vector<Part> parts_;
    std::vector<Solid> solids_;
};

}  // namespace flume
