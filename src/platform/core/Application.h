#pragma once
// What the host tells the game about where it runs, and the few services it offers.
#include <functional>
#include <string>
#include <vector>

namespace flume {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor, WindowsEditor, OSXEditor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool launchOpener = false;  // the player hands addresses to UrlOpener; headless runs only record
    std::vector<std::string> openedUrls;
    std::function<void()> onQuit;
    bool quitRequested = false;
};

class Application {
public:
    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static bool isEditor();

    static NetworkReachability internetReachability();
    static void setInternetReachability(NetworkReachability r);

    // Accepts http, https and market addresses only, and never one starting with '-'; anything
    // else is refused with one error line. The opener gets an argument vector, never a shell.
    static bool openURL(const std::string& url);
    static bool isOpenableUrl(const std::string& url);
    static const std::vector<std::string>& openedUrls();

    // The host decides what quitting means (the player closes its window).
    static void quit();
    static bool quitRequested();

    static ApplicationState& state();
};

const char* platformName(RuntimePlatform p);

}  // namespace flume
