#pragma once

// Runs part of a test in a child process: for what must hold under limits or a user that the test process itself
// must not take on. POSIX only.

#include <functional>
#include <string>

namespace test_support {

// What `body` returns, run in a child process once `prepare` has set the child up; or, when `prepare` fails or the
// child ends otherwise, a text that says so (and so differs from what the test expects).
std::string inChild(const std::function<bool()>& prepare, const std::function<std::string()>& body);

// Makes the calling process the user nobody when it runs as root, so that permission bits bind it as they bind a
// player; tests run as root in CI and in the Debian 13 root. Meant as the `prepare` of inChild.
bool becomeOrdinaryUser();

} // namespace test_support
