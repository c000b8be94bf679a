// The X11 side of window placement: EWMH requests to the window manager on
// the connection Qt's xcb platform holds. On X11 the activation request goes as
// a _NET_ACTIVE_WINDOW client message with the source indication of a pager,
// which focus-stealing prevention lets through; Qt's own request claims to
// come from the application and may be turned into a mere attention hint.
#include "common/widgets/X11WindowManager.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// EWMH source indication: 2 is a pager or other direct user action.
constexpr quint32 kSourceIndicationPager = 2;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<quint16>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (reply == nullptr)
        return XCB_WINDOW_NONE;
    const xcb_window_t root = reply->root;
    std::free(reply);
    return root;
}

// _NET_WM_DESKTOP of a window on every workspace.
constexpr quint32 kAllDesktops = 0xFFFFFFFF;

// The connection Qt's xcb platform holds, or null on any other platform.
xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// A CARDINAL property of one value, or none when it is not set.
std::optional<quint32> readCardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return std::nullopt;
    std::optional<quint32> value;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const quint32*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// Sends a 32-bit client message about the window to the window manager.
void sendToWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t type, quint32 data0, quint32 data1)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = data0;
    event.data.data32[1] = data1;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void requestActivationX11(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return;
    const auto target = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection, target);
    const xcb_atom_t activeWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeWindow == XCB_ATOM_NONE)
        return;

    // data32[2], the requester's currently active window, stays none: none is ours.
    sendToWindowManager(connection, root, target, activeWindow, kSourceIndicationPager, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void moveToCurrentDesktopX11(QWidget* window)
{
    xcb_connection_t* connection = window != nullptr ? x11Connection() : nullptr;
    if (connection == nullptr)
        return;
    const auto target = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection, target);
    const xcb_atom_t currentDesktop = internAtom(connection, "_NET_CURRENT_DESKTOP");
    const xcb_atom_t wmDesktop = internAtom(connection, "_NET_WM_DESKTOP");
    if (root == XCB_WINDOW_NONE || currentDesktop == XCB_ATOM_NONE || wmDesktop == XCB_ATOM_NONE)
        return;
    const std::optional<quint32> current = readCardinal(connection, root, currentDesktop);
    if (!current)
        return; // no window manager with workspaces
    const std::optional<quint32> own = readCardinal(connection, target, wmDesktop);
    if (own == current || own == kAllDesktops)
        return;
    // A window not yet mapped carries its workspace as a property, which the
    // window manager reads when it maps it; a mapped or minimised one asks the
    // window manager. Both are done, as the window may be on its way between the two.
    const quint32 desktop = *current;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, target, wmDesktop, XCB_ATOM_CARDINAL, 32, 1,
                        &desktop);
    sendToWindowManager(connection, root, target, wmDesktop, desktop, kSourceIndicationPager);
    xcb_flush(connection);
}
