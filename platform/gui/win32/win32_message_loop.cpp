#include "win32_message_loop.h"

#include <windows.h>

namespace platform::gui {

void dispatch(MSG& message) {
    if (HWND top = GetAncestor(message.hwnd, GA_ROOT); top && IsDialogMessageW(top, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace platform::gui
