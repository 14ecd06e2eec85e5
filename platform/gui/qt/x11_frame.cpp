#include "x11_frame.h"

#include "xcb_reply.h"

#include <QGuiApplication>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace platform::gui {
namespace {

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        const auto reply =
            owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    return atom;
}

std::optional<Frame> announcedFrame(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t atom = frameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE) return std::nullopt;
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    // Left, right, top, bottom.
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return Frame{static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                 static_cast<int>(extents[3])};
}

// The window manager's outermost window is the one of our window's ancestors that the root holds.
std::optional<Frame> framingWindow(xcb_connection_t* connection, xcb_window_t window) {
    xcb_window_t outermost = window;
    xcb_window_t root = XCB_WINDOW_NONE;
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, outermost), nullptr));
        if (!tree) return std::nullopt;
        root = tree->root;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE) break;
        outermost = tree->parent;
    }
    if (outermost == window) return std::nullopt;
    const auto outer = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, outermost), nullptr));
    const auto inner = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const auto at = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!outer || !inner || !at) return std::nullopt;
    const int left = at->dst_x - outer->x;
    const int top = at->dst_y - outer->y;
    return Frame{left, top, outer->width - inner->width - left, outer->height - inner->height - top};
}

} // namespace

// Qt's offscreen platform speaks to an X server of its own accord at most, and may answer with no connection.
bool onX11() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection();
}

Frame x11Frame(const QWindow& window) {
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (auto frame = announcedFrame(connection, id)) return *frame;
    return framingWindow(connection, id).value_or(Frame{});
}

} // namespace platform::gui
