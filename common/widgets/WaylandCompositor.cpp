// Qt 6.4 has no public Wayland interface yet: the display, the seat, the
// serial of the last input event and a window's xdg_toplevel come from its
// platform's native interface. The registry is read on an event queue of its
// own, so that Qt's handlers never see those events.
#include "common/widgets/WaylandCompositor.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

#include <cstring>

namespace {

constexpr const char* kDecorationManager = "zxdg_decoration_manager_v1";

QPlatformNativeInterface* waylandNativeInterface()
{
    return isWaylandPlatform() ? QGuiApplication::platformNativeInterface() : nullptr;
}

void noteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, kDecorationManager) == 0)
        *static_cast<bool*>(data) = true;
}

void ignoreGlobalRemoval(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener{noteGlobal, ignoreGlobalRemoval};

bool registryOffersDecorationManager(wl_display* display)
{
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    bool offered = false;
    wl_registry_add_listener(registry, &kRegistryListener, &offered);
    // The compositor lists its globals before it answers the round trip.
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
    return offered;
}

} // namespace

bool isWaylandPlatform()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool compositorDrawsTitleBars()
{
    static const bool offered = [] {
        QPlatformNativeInterface* native = waylandNativeInterface();
        auto* display = native != nullptr
                            ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                            : nullptr;
        return display != nullptr && registryOffersDecorationManager(display);
    }();
    return offered;
}

bool showCompositorWindowMenu(QWindow* window, QPoint position)
{
    QPlatformNativeInterface* native = waylandNativeInterface();
    if (native == nullptr || window == nullptr)
        return false;
    auto* toplevel = static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", window));
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    if (toplevel == nullptr || seat == nullptr)
        return false;
    // The compositor opens the menu only for the serial of the press that asks for it.
    const auto serial =
        static_cast<uint32_t>(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("serial")));
    xdg_toplevel_show_window_menu(toplevel, seat, serial, position.x(), position.y());
    return true;
}
