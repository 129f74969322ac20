#pragma once
// The engine's render model: every live camera, renderer, light, particle system and blob shadow, as a drawing
// backend (or a test) reads them. It steps the particle systems once per frame after late update.
#include <cstdint>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace flume {

class BlobShadow;
class Camera;
class Light;
class ParticleSystem;
class Renderer;

class RenderWorld : public EngineService {
public:
    static RenderWorld& get();
    void afterLateUpdate() override;

    // Live cameras in enable order, each with the sequence number of its latest enable.
    struct CameraEntry {
        Camera* camera;
        std::uint64_t enabledAt;
    };
    const std::vector<CameraEntry>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<BlobShadow*>& blobShadows() const { return shadows_; }

    // Internal: components register while live.
    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    void addRenderer(Renderer* r);
    void removeRenderer(Renderer* r);
    void addLight(Light* l);
    void removeLight(Light* l);
    void addParticleSystem(ParticleSystem* p);
    void removeParticleSystem(ParticleSystem* p);
    void addBlobShadow(BlobShadow* s);
    void removeBlobShadow(BlobShadow* s);

private:
    std::vector<CameraEntry> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<BlobShadow*> shadows_;
    std::vector<Ref<ParticleSystem>> stepping_;  // afterLateUpdate's snapshot
    std::uint64_t enableCounter_ = 0;
};

}  // namespace flume
