#include "links.h"

#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace test_support {
namespace {

bool makeLink(const std::string& link, const std::string& target, DWORD flags) {
    const std::wstring wideLink = platform::wideText(link);
    ::CreateSymbolicLinkW(wideLink.c_str(), platform::wideText(target).c_str(),
                          flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    // The answer is not to be trusted (see the header): the link must be there.
    const DWORD attributes = ::GetFileAttributesW(wideLink.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

} // namespace

bool makeFolderLink(const std::string& link, const std::string& target) {
    return makeLink(link, target, SYMBOLIC_LINK_FLAG_DIRECTORY);
}

bool makeFileLink(const std::string& link, const std::string& target) {
    return makeLink(link, target, 0);
}

void removeFolderLink(const std::string& link) {
    ::RemoveDirectoryW(platform::wideText(link).c_str());
}

} // namespace test_support
