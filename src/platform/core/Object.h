#pragma once
// Base of everything a scene holds (game objects and components). Each object has a slot in the
// registry with a generation, so that a Ref to it reads null once it is gone.
#include <cstdint>
#include <string>
#include <vector>

namespace flume {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const;
    void setName(std::string n);

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    // Unique per object for the whole run, never reused.
    std::uint64_t instanceId() const { return id_; }

    // Marked by destroy(); the engine removes it at the end of the frame. A marked object gets no
    // further callbacks except its disable and destroy notifications.
    bool isPendingDestroy() const { return pendingDestroy_; }

    // Deferred to the end of the frame; a null pointer does nothing.
    static void destroy(Object* obj);
    static void destroy(Object* obj, float delaySeconds);
    // At once; never call it on an object whose callback is running further up the stack
    // unless that callback returns straight away.
    static void destroyImmediate(Object* obj);

    static std::size_t liveCount();

protected:
    virtual const std::string& nameImpl() const { return name_; }
    virtual void setNameImpl(std::string n) { name_ = std::move(n); }
    // Performs the destruction: game objects destroy children and components; components leave
    // their object. Called by the engine's flush and by destroyImmediate.
    virtual void destroyNow() = 0;
    virtual void markPendingDestroy() { pendingDestroy_ = true; }

    friend class Engine;
    friend class GameObject;

private:
    std::string name_;
    std::uint32_t slot_;
    std::uint32_t generation_;
    std::uint64_t id_;
    bool pendingDestroy_ = false;
};

namespace detail {
struct RegistrySlot {
    Object* obj = nullptr;
    std::uint32_t generation = 1;
};
// The registry's slots. Every Ref reads them, in every frame's hot paths, so a lookup is inline.
inline std::vector<RegistrySlot> registrySlots;

inline Object* registryLookup(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= registrySlots.size()) return nullptr;
    const RegistrySlot& s = registrySlots[slot];
    return s.generation == generation ? s.obj : nullptr;
}
}  // namespace detail

}  // namespace flume
