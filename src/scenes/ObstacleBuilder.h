#pragma once
// Makes the loose obstacles of one level's content from their kinds: an object tagged "Physics"
// with the kind's collider (static until the rider knocks it and it gets a body), drawn as the
// kind's primitive in its colour, carrying the mass its body takes once knocked loose. A kind's
// mesh and material are made at its first obstacle and shared by the others.
#include <map>
#include <string>

#include "content/Content.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/mesh/Mesh.h"

namespace flume {

class GameObject;
class Transform;

class ObstacleBuilder {
public:
    // An obstacle of `kind` named `name`, its centre at `position`.
    GameObject* build(const ObstacleKind& kind, const std::string& name, Vector3 position, Transform* parent);

private:
    struct Look {
        MeshPtr mesh;
        MaterialPtr material;
    };
    std::map<std::string, Look> looks_;  // by kind name: one content's kinds have names of their own
};

}  // namespace flume
