#include "work_area.h"

#include "platform/gui/placement.h"
#include "x11_frame.h"
#include "xcb_reply.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <xcb/xcb.h>

namespace platform::gui {
namespace {

bool isXwayland(xcb_connection_t* connection) {
    constexpr char name[] = "XWAYLAND";
    const auto reply =
        owned(xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr));
    return reply && reply->present;
}

bool reportsWorkArea(xcb_connection_t* connection) {
    constexpr char name[] = "_NET_WORKAREA";
    const auto atom =
        owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

// Asked each time: a window manager may start, and report a work area, after the program. Wayland tells clients
// no work area at all.
bool panelsUnseen() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
    if (!onX11()) return false;
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    return isXwayland(connection) && !reportsWorkArea(connection);
}

} // namespace

QRect workArea(const QScreen& screen) {
    QRect area = screen.availableGeometry();
    if (panelsUnseen())
        area.setTop(area.top() + static_cast<int>(std::ceil(kUnseenPanelHeight / screen.devicePixelRatio())));
    return area;
}

void placeDialog(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = workArea(*screen);
    // The frame, not known before the window manager has the dialog, is reckoned as the design's.
    const QMargins frame(kDesignFrame.left, kDesignFrame.top, kDesignFrame.right, kDesignFrame.bottom);
    const QRect room = area.marginsRemoved(frame);
    dialog.ensurePolished();
    const QSize client = dialog.sizeHint().expandedTo(dialog.minimumSize()).boundedTo(room.size());
    if (client != dialog.size()) dialog.resize(client);
    const QSize size = client.grownBy(frame);
    QRect placed({0, 0}, size);
    placed.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() - size.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - size.height())));
    dialog.move(placed.topLeft());
}

} // namespace platform::gui
