// On X11 the activation request goes to the window manager as an EWMH
// _NET_ACTIVE_WINDOW client message with the source indication of a pager,
// which focus-stealing prevention lets through; Qt's own request claims to
// come from the application and may be turned into a mere attention hint. On
// Wayland Qt asks the compositor through xdg-activation where it offers it.
#include "common/widgets/ForceForegroundWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// EWMH source indication: 2 is a pager or other direct user action.
constexpr quint32 SourceIndicationPager = 2;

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

void requestActivationX11(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    const auto target = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection, target);
    const xcb_atom_t activeWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeWindow == XCB_ATOM_NONE)
        return;

    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = activeWindow;
    event.data.data32[0] = SourceIndicationPager;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // data32[2]: the requester's currently active window; none is ours.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

} // namespace

void ForceForegroundWindow(QWidget* window)
{
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (!window->isVisible() || window->isActiveWindow())
        return;

    window->raise();
    window->activateWindow();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        requestActivationX11(window);
}
