#pragma once

#include <cstdlib>
#include <memory>

namespace platform::gui {

// A reply of the X server's, which xcb hands over to be freed with free().
template <class Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> XcbReply<Reply> owned(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

} // namespace platform::gui
