#include "display_choice.h"

#include "platform/gui/application.h"

#include <cstdlib>
#include <dlfcn.h>
#include <vector>
#include <xcb/xcb.h>

namespace platform::gui {
namespace {

// The family of a plugin name as QT_QPA_PLATFORM gives it, options after a ":" included: "xcb", "wayland-egl".
std::string familyOf(const std::string& plugin) {
    const std::string name = plugin.substr(0, plugin.find(':'));
    if (name.rfind("wayland", 0) == 0) return "wayland";
    return name;
}

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = list.find(';', start);
        const std::string part = list.substr(start, end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

} // namespace

std::string platformOrder(const std::optional<std::string>& userChoice, bool xAnswers, bool waylandAnswers) {
    std::vector<std::string> order;
    bool haveX = false;
    bool haveWayland = false;
    for (const std::string& plugin : split(userChoice.value_or(""))) {
        const std::string family = familyOf(plugin);
        if ((family == "xcb" && !xAnswers) || (family == "wayland" && !waylandAnswers)) continue;
        haveX = haveX || family == "xcb";
        haveWayland = haveWayland || family == "wayland";
        order.push_back(plugin);
    }
    // X first where both answer: the windows' designed places and the window tests rely on it.
    if (xAnswers && !haveX) order.push_back("xcb");
    if (waylandAnswers && !haveWayland) order.push_back("wayland");
    std::string joined;
    for (const std::string& plugin : order)
        joined += (joined.empty() ? "" : ";") + plugin;
    return joined;
}

bool xAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The client library is loaded only to ask: a system without it has no Wayland to show a window on. Its socket
// lies in XDG_RUNTIME_DIR unless WAYLAND_DISPLAY names it in full; without either, the library would only complain.
bool waylandAnswers() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    if (!(runtime && *runtime) && !(socket && *socket == '/')) return false;
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    using Connect = void* (*)(const char*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(library, "wl_display_connect"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "wl_display_disconnect"));
    bool answers = false;
    if (connect && disconnect) {
        if (void* display = connect(nullptr)) {
            answers = true;
            disconnect(display);
        }
    }
    dlclose(library);
    return answers;
}

void choosePlatform() {
    const char* user = std::getenv("QT_QPA_PLATFORM");
    const std::string order =
        platformOrder(user ? std::optional<std::string>(user) : std::nullopt, xAnswers(), waylandAnswers());
    if (order.empty()) throw NoDisplay("no X or Wayland display to show the window on");
    ::setenv("QT_QPA_PLATFORM", order.c_str(), 1);
}

} // namespace platform::gui
