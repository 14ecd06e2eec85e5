#include "form.h"

namespace platform::gui {

Point centredIn(const Rect& workArea, int width, int height) {
    return {workArea.left + (workArea.width - width) / 2, workArea.top + (workArea.height - height) / 2};
}

} // namespace platform::gui
