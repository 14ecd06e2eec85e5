#pragma once

struct tagMSG;

namespace platform::gui {

// One message of the loop: the dialog manager first (Tab, the access keys), then the window's own procedure.
void dispatch(tagMSG& message);

} // namespace platform::gui
