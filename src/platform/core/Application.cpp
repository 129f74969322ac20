/*
 * Answers questions about the host from the ApplicationState held by the current engine, so an
 * engine must exist before any of the state calls. Addresses pass a strict check, are recorded,
 * and reach the system's opener only when the host has turned that on.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/core/UrlOpener.h"

namespace flume {

ApplicationState& Application::state() { return Engine::current().application(); }

RuntimePlatform Application::platform() { return state().platform; }
void Application::setPlatform(RuntimePlatform p) { state().platform = p; }
bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() {
    auto p = platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::OSXEditor;
}

NetworkReachability Application::internetReachability() { return state().reachability; }
void Application::setInternetReachability(NetworkReachability r) { state().reachability = r; }

bool Application::isOpenableUrl(const std::string& url) {
    // A leading dash could be read as an option by the program that receives the address.
    if (url.empty() || url[0] == '-') return false;
    // Control characters are refused, while bytes from 0x80 up pass; the cast keeps those from
    // counting as negative.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    for (const char* scheme : {"http://", "https://", "market://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

bool Application::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::error("openURL refused an address that is not http, https or market: " + quotedLine(url));
        return false;
    }
    auto& s = state();
    // Recorded before launching, so the list also holds addresses the opener then fails on.
    s.openedUrls.push_back(url);
    if (!s.launchOpener) return true;
    return UrlOpener::open(url);
}

const std::vector<std::string>& Application::openedUrls() { return state().openedUrls; }

void Application::quit() {
    auto& s = state();
    // Set before the callback, so quitRequested is already true inside it. Nothing here ends the
    // process.
    s.quitRequested = true;
    if (s.onQuit) s.onQuit();
}

bool Application::quitRequested() { return state().quitRequested; }

const char* platformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::IPhonePlayer:
            return "iphone";
        case RuntimePlatform::LinuxPlayer:
            return "desktop";
        case RuntimePlatform::LinuxEditor:
            return "editor";
        case RuntimePlatform::WindowsEditor:
            return "windows-editor";
        case RuntimePlatform::OSXEditor:
            return "osx-editor";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

}  // namespace flume
