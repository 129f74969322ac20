// Every label of every scene fits at every screen the game meets: phones from 9:16 to 9:21 and
// the shapes the desktop window takes. Each scene is visited in the states that change its texts
// (every level's objective, every level's hint in the level list), and every label is checked,
// shown or on a hidden panel, as the renderer lays it out (the font's own measures, the same
// wrapping and shrinking):
//   - it fits its box, at no less than the size it may shrink to (a typed label at its own size,
//     so that it does not shrink while it types);
//   - its lines stay on the screen and inside the box it is drawn on (its button, its dialog),
//     clear of the box's edges;
//   - each of its characters is one the page's cut-down font keeps (else the phone shows a "?").
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlText.h"
#include "platform/render/gl/GlUiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "screens/TextTyper.h"
#include "screens/UI_SlideIn.h"
#include "scenes/SceneRig.h"

namespace flume {
namespace {

struct ScreenSize {
    int width, height;
};
const ScreenSize kScreens[] = {
    {1080, 1920}, {1080, 2160}, {1080, 2340}, {1080, 2520},  // phones, 9:16 to 9:21
    {720, 1280},  {540, 960},                                // a small phone; the window as it opens
    {1280, 720},  {800, 800},  {540, 1600},                  // the window resized wide, square, tall
};

// How far inside a drawn box its text must stay, in canvas units: a few pixels of the box's own
// colour around the ink, clear of its rounded corners' edge.
constexpr float kEdge = 6;

// The code point ranges of web/font-glyphs.txt ("U+0020-007E" or "U+25CF" a line).
std::vector<std::pair<char32_t, char32_t>> pageGlyphs() {
    std::vector<std::pair<char32_t, char32_t>> ranges;
    std::ifstream in(FLUME_PAGE_GLYPHS);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("U+", 0) != 0) continue;
        const size_t dash = line.find('-');
        const auto first = char32_t(std::stoul(line.substr(2, dash - 2), nullptr, 16));
        const auto last = dash == std::string::npos ? first : char32_t(std::stoul(line.substr(dash + 1), nullptr, 16));
        ranges.emplace_back(first, last);
    }
    return ranges;
}

class LabelFitTest : public test::SceneRig {
protected:
    void SetUp() override {
        SceneRig::SetUp();
        ASSERT_TRUE(shippedContent());
        registerGameScenes(engine->scenes(), shippedContent());
        std::string error;
        std::string path = gl::GlFont::findDejaVu(error);
        ASSERT_FALSE(path.empty()) << error;
        ASSERT_EQ(font_.open(path), "");
        glyphs_ = pageGlyphs();
        ASSERT_FALSE(glyphs_.empty()) << "no ranges in " << FLUME_PAGE_GLYPHS;
    }
    UiSystem& ui() { return engine->service<UiSystem>(); }
    void press(const std::string& handler) { ASSERT_TRUE(UiFinger::current().clickButton(handler)) << handler; }

    // Every label of the loaded scenes at every screen size; faults are kept, once each.
    void check(const std::string& state) {
        ++checks_;
        for (const ScreenSize& s : kScreens) {
            ui().setScreenSize(s.width, s.height);
            for (Scene* scene : {&engine->scenes().activeScene(), &engine->scenes().persistentScene()})
                for (const auto& object : scene->objects())
                    object->forEachComponent<Text>([&](Text* t) { checkLabel(*t, state, s); });
        }
        ui().setScreenSize(1080, 1920);
    }

    void checkLabel(const Text& label, const std::string& state, const ScreenSize& screen) {
        RectTransform* rt = label.rectTransform();
        Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!canvas || label.color.a <= 0) return;
        // A typed label is checked with all it will type.
        const TextTyper* typer = label.gameObject()->getComponent<TextTyper>();
        std::string text = typer ? typer->objective_text : label.textUtf8();
        if (text.empty()) return;
        const float scale = canvas->scaleFactor();
        gl::TextStyle style = gl::GlUiRenderer::styleOf(label, scale, label.color);
        if (typer) style.minPixelSize = 0;
        const std::u32string cps = gl::GlText::codepoints(std::string_view(text));
        const Rect box = rt->screenRect();
        gl::TextLayout layout = gl::GlText::layout(font_, cps, box, style);

        // One line per label and fault, with where it was first seen and how often.
        auto fault = [&](const std::string& what) {
            std::string key = label.gameObject()->name() + " \"" + text + "\" " + what;
            auto [it, fresh] = faults_.try_emplace(key);
            if (fresh)
                it->second.first = state + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
            ++it->second.count;
        };
        for (char32_t c : cps) {
            if (c == U'\n') continue;
            bool kept = false;
            for (auto [first, last] : glyphs_) kept = kept || (c >= first && c <= last);
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            if (!kept) fault(std::string("shows ") + code + ", which the page's font lacks (web/font-glyphs.txt)");
        }
        if (!layout.fits)
            fault("does not fit its " + size(box, scale) + " box at " + std::to_string(int(layout.pixelSize / scale)) +
                  (typer ? " (typed: it may not shrink)" : ""));
        const Rect ink = layout.ink;
        // A hidden sliding panel waits wherever its glide left it; it is checked where it rests,
        // in a state that shows it.
        bool parked = false;
        for (GameObject* g = label.gameObject(); g && !parked; g = g->parentObject())
            parked = g->getComponent<UI_SlideIn>() && !g->activeInHierarchy();
        if (!parked && !inside(ink, {0, 0, float(screen.width), float(screen.height)}, 0)) fault("runs off the screen");
        // The box it is drawn on: the nearest drawn box around it that is not a full-screen panel.
        for (GameObject* g = label.gameObject()->parentObject(); g; g = g->parentObject()) {
            const Image* image = g->getComponent<Image>();
            const RectTransform* r = g->getComponent<RectTransform>();
            if (!image || !r || image->color.a <= 0) continue;
            Rect around = r->screenRect();
            if (around.width >= float(screen.width) * 0.98f) continue;
            if (!inside(ink, around, kEdge * scale)) fault("crosses the edge of " + g->name());
            break;
        }
    }

    static bool inside(const Rect& in, const Rect& out, float margin) {
        const float e = 0.5f;  // rounding
        return in.x >= out.x + margin - e && in.xMax() <= out.xMax() - margin + e && in.y >= out.y + margin - e &&
               in.yMax() <= out.yMax() - margin + e;
    }
    static std::string size(const Rect& r, float scale) {
        return std::to_string(int(r.width / scale + 0.5f)) + "x" + std::to_string(int(r.height / scale + 0.5f));
    }

    void expectNoFaults() {
        ASSERT_GT(checks_, 0);
        std::string all;
        for (const auto& [what, seen] : faults_)
            all += "\n  " + what + " (" + seen.first + ", " + std::to_string(seen.count) + " times)";
        EXPECT_TRUE(faults_.empty()) << faults_.size() << " labels do not fit:" << all;
    }

    gl::GlFont font_;
    std::vector<std::pair<char32_t, char32_t>> glyphs_;
    struct Seen {
        std::string first;
        int count = 0;
    };
    std::map<std::string, Seen> faults_;
    int checks_ = 0;
};

TEST_F(LabelFitTest, SplashAndMenus) {
    engine->scenes().loadSceneNow("Splash");
    runFor(4.5f);  // the loading message typed out
    check("Splash");

    // Every level open, so that each one's hint can be shown in the level list.
    const int levels = static_cast<int>(shipped().data.levels.size());
    for (int i = 0; i < levels; ++i) PlayerPrefs::setInt("levels_0_" + std::to_string(i), 1);
    engine->scenes().loadSceneNow("MainMenu");
    runFor(1);
    check("MainMenu");
    press("Experience.I_Agree");
    press("MainMenuController.mainToStoreNext");
    runFor(1);  // the store's panels slide in
    check("MainMenu, the store");
    press("StoreManager.Select");
    runFor(1);  // the list's title and coins slide in
    for (int n = 1; n <= levels; ++n) {
        press("levelManager1.levelSetting(" + std::to_string(n) + ")");
        tick();
        check("MainMenu, level " + std::to_string(n) + " chosen");
    }

    for (const char* scene : {"ItemStore", "LevelSelection"}) {
        engine->scenes().loadSceneNow(scene);
        runFor(1);
        check(scene);
    }
    expectNoFaults();
}

TEST_F(LabelFitTest, EveryLevelsRace) {
    const int levels = static_cast<int>(shipped().data.levels.size());
    for (int n = 1; n <= levels; ++n) {
        PlayerPrefs::setInt("Level_Number", n);
        engine->scenes().loadSceneNow("GamePlay");
        runFor(0.6f);
        check("GamePlay level " + std::to_string(n));
    }
    expectNoFaults();
}

}  // namespace
}  // namespace flume
