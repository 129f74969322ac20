#pragma once
// The game's own scenes on a running engine, as the game registers them, for tests that play the
// menus and the tester scenes through their real controls: an in-memory preference store, the
// shipped content (or a test's variant of it), the phone platform, and helpers that press what a
// finger presses and find what a player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace flume::test {

// Whether two rectangles share more than an edge.
inline bool overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class SceneRig : public EngineFixture {
protected:
    void SetUp() override {
        previous_ = PlayerPrefs::use(&store_);
        Application::setPlatform(RuntimePlatform::Android);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine.reset();
        PlayerPrefs::use(previous_);
    }

    // The shipped content, loaded once per test program; a test varies a copy of its data.
    static const std::shared_ptr<GameContent>& shippedContent() {
        static std::shared_ptr<GameContent> content = [] {
            std::string error;
            auto c = GameContent::load(ContentLoader::defaultDirectory(), error);
            if (!c) ADD_FAILURE() << error;
            return c;
        }();
        return content;
    }
    static const GameContent& shipped() { return *shippedContent(); }

    // Registers the scenes (on `content`, or the shipped content) and builds `scene` now, up to its
    // first frame.
    void load(const std::string& scene, std::shared_ptr<const GameContent> content = nullptr) {
        if (!registered_) {
            registerGameScenes(engine->scenes(), content ? content : shippedContent());
            registered_ = true;
        }
        engine->scenes().loadSceneNow(scene);
        tick();
    }

    // The main menu with the consent question answered, as a returning player sees it.
    void loadMenu(std::shared_ptr<const GameContent> content = nullptr) {
        PlayerPrefs::setInt("ConsentPanel", 1);
        PlayerPrefs::setInt("ConsentSet", 1);
        load("MainMenu", std::move(content));
    }

    // A fresh engine with no scenes registered yet; the preference store stays.
    void restart() {
        engine.reset();
        engine = std::make_unique<Engine>();
        registered_ = false;
    }

    UiSystem& ui() { return engine->service<UiSystem>(); }
    // Presses the control bound to `handler` as a finger; fails the test when it cannot.
    void press(const std::string& handler) {
        UiActionResult r = UiFinger::current().clickButton(handler);
        EXPECT_TRUE(r) << "press " << handler << ": " << r.message();
    }

    // An object of the active or the surviving scene, active or not; fails the test if none.
    GameObject* find(const std::string& name) {
        GameObject* go = engine->scenes().activeScene().findAny(name);
        if (!go) go = engine->scenes().persistentScene().findAny(name);
        EXPECT_NE(go, nullptr) << "no object " << name;
        return go;
    }
    template <class T>
    T* component(const std::string& name) {
        GameObject* go = find(name);
        T* c = go ? go->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name << " carries no such component";
        return c;
    }

    // The screen rectangle the meshes of `model` and its children cover, seen by the main camera.
    Rect onScreen(GameObject* model) {
        Camera* cam = Camera::main();
        if (!cam || !model) {
            ADD_FAILURE() << "no camera or no model";
            return {};
        }
        const auto w = static_cast<float>(ui().screenWidth()), h = static_cast<float>(ui().screenHeight());
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        std::vector<Transform*> stack{model->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < t->childCount(); ++i) stack.push_back(t->getChild(i));
            auto* mesh = t->gameObject()->getComponent<MeshFilter>();
            if (!mesh || !mesh->mesh || !t->gameObject()->getComponent<MeshRenderer>()) continue;
            for (const Vector3& v : mesh->mesh->vertices) {
                const Vector3 p = cam->worldToScreenPoint(t->transformPoint(v), w, h);
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

private:
    PrefStore store_;
    PrefStore* previous_ = nullptr;
    bool registered_ = false;
};

}  // namespace flume::test
