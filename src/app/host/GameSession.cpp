#include "app/host/GameSession.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/host/AdTouchGuard.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/OneLine.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefWriteRetry.h"
#include "content/GameContent.h"
#include "scenes/GameScenes.h"

namespace flume {

namespace {
// Only error lines, to standard error: a headless run prints its own results on standard output.
class ErrorsOnly : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) inner_.write(level, text);
    }

private:
    StreamSink inner_{stderr};
};
}  // namespace

GameSession::GameSession(const Options& options) : options_(options), capture_(std::make_shared<CaptureSink>()) {
    Log::clearSinks();
    Log::addSink(capture_);
    if (options_.verbose) {
        stdoutSink_ = std::make_shared<StreamSink>(stdout);
        Log::addSink(stdoutSink_);
    } else {
        stderrSink_ = std::make_shared<ErrorsOnly>();
        Log::addSink(stderrSink_);
    }
}

GameSession::~GameSession() {
    engine_.reset();
    PlayerPrefs::use(previousStore_);
    store_.close();  // its last writes may still say something: while the sinks are there
    Log::clearSinks();
}

std::string GameSession::start() {
    if (!options_.logFile.empty()) {
        std::FILE* f = std::fopen(options_.logFile.c_str(), "w");
        if (!f) return "flume: cannot write the log file " + quotedLine(options_.logFile, 4096) + ": " + std::strerror(errno);
        // A file that opens may still take nothing (a full disk, /dev/full): its first line tells.
        if (std::fputs("flume: the log of this run\n", f) < 0 || std::fflush(f) != 0) {
            const int err = errno;
            std::fclose(f);
            return "flume: cannot write the log file " + quotedLine(options_.logFile, 4096) + ": " + std::strerror(err);
        }
        fileSink_ = std::make_shared<StreamSink>(f, true);
        Log::addSink(fileSink_);
    }
    std::string error;
    auto content = GameContent::load(ContentLoader::defaultDirectory(), error);
    if (!content) return "flume: " + error;
    content_ = content;
    if (options_.autoplay && options_.levelTo > static_cast<int>(content_->levelCount()))
        return "flume: --levels " + std::to_string(options_.levelFrom) + "-" + std::to_string(options_.levelTo) +
               " asks for more levels than the game has (" + std::to_string(content_->levelCount()) + ")";

    std::string path = options_.prefs.empty() ? PrefStore::defaultPath() : options_.prefs;
    if (path.empty()) path = std::string(PrefStore::memoryPath);
    // The game's own location moves a bad file aside (with one error line) and starts afresh; a
    // path the player typed is refused instead, and so is a store another running game writes.
    const auto badFile = options_.prefs.empty() ? PrefStore::BadFile::MoveAside : PrefStore::BadFile::Refuse;
    const PrefStore::OpenResult opened = store_.open(path, badFile);
    if (opened.status == PrefStore::OpenStatus::Refused || opened.status == PrefStore::OpenStatus::InUse)
        return "flume: " + opened.error;
    previousStore_ = PlayerPrefs::use(&store_);

    engine_ = std::make_unique<Engine>();
    engine_->service<PrefWriteRetry>();
    Application::setPlatform(options_.platform);
    if (options_.offline) Application::setInternetReachability(NetworkReachability::NotReachable);
    Random::initState(options_.seed);
    AdNetwork& ads = engine_->service<AdNetwork>();
    engine_->service<AdTouchGuard>();
    ads.seed(options_.seed);
    // A person at the window meets the stand-in network as a real one: its answers, filled or
    // failed, take a second, so a game that asks again after a failure asks once a second, not
    // every frame; and it fills interstitials no more often than its frequency cap allows.
    // Headless runs and driven windows keep the next frame's answer and every fill, as scripted.
    if (!options_.headless && !options_.autoplay && options_.script.empty()) {
        ads.settings.latencySeconds = AdNetworkSettings::kWindowLatencySeconds;
        ads.settings.interstitialCapSeconds = content_->data.settings.interstitialCapSeconds;
    }
    if (!options_.adsFill) {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) ads.settings.fill(f) = AdFill::never();
    }
    registerGameScenes(engine_->scenes(), content_);
    if (!options_.scene.empty() && !engine_->scenes().hasScene(options_.scene)) {
        std::string known;
        for (const std::string& name : engine_->scenes().sceneNames()) known += (known.empty() ? "" : ", ") + name;
        engine_.reset();  // a session that did not start runs no engine: another may start
        return "flume: there is no scene " + quotedLine(options_.scene) + " (the scenes are " + known + ")";
    }
    return "";
}

void GameSession::enterFirstScene() {
    engine_->scenes().loadSceneNow(options_.scene.empty() ? std::string("Splash") : options_.scene);
}

}  // namespace flume
