#pragma once
// What the game's models (the rider, the vehicles, the items) are put together from: pieces that
// each draw one mesh in one material, placed in their parent's space, and a few shapes the engine's
// primitives lack. Meshes are made once per run and shared by every copy of a model.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/mesh/Mesh.h"

namespace flume {

class GameObject;
class Transform;

namespace model {

// The mesh made by `make` the first time `key` is asked for; the same mesh after that.
MeshPtr cached(const std::string& key, const std::function<Mesh()>& make);

// A child of `parent` drawing `mesh` in `material`, placed in the parent's space.
GameObject* piece(const std::string& name, Transform* parent, const MeshPtr& mesh,
                  const MaterialPtr& material, Vector3 position, Quaternion rotation = Quaternion::identity(),
                  Vector3 scale = Vector3::one());
// The same with a material of its own in `color`.
GameObject* piece(const std::string& name, Transform* parent, const MeshPtr& mesh, Color color,
                  Vector3 position, Quaternion rotation = Quaternion::identity(),
                  Vector3 scale = Vector3::one());

// A round tube of `radius` along the points of `path` (at least two), its ends open.
Mesh tube(float radius, const std::vector<Vector3>& path, int sides = 10);
// `steps` + 1 points of an arc about `centre` in the horizontal plane, `radius` out, from heading
// `fromDeg` to `toDeg` (0 is +z, 90 is +x).
std::vector<Vector3> arc(Vector3 centre, float radius, float fromDeg, float toDeg, int steps);
// The upper half of a sphere, closed by a flat disc at its equator.
Mesh dome(float radius, int segments = 16, int rings = 6);
// A cone along +y from a disc of `radius` at y = 0 to its tip at `height`.
Mesh cone(float radius, float height, int segments = 12);

}  // namespace model
}  // namespace flume
