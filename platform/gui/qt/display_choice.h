#pragma once

#include <optional>
#include <string>

namespace platform::gui {

// The Qt platform plugins to try, in order, separated by ";" as QT_QPA_PLATFORM takes them: the user's own choice
// first, less an X or Wayland one whose display does not answer, then X where it answers, then Wayland. Empty when
// nothing is left to show a window on.
std::string platformOrder(const std::optional<std::string>& userChoice, bool xAnswers, bool waylandAnswers);

// Whether an X server, a Wayland compositor answers where the environment points.
bool xAnswers();
bool waylandAnswers();

// Sets QT_QPA_PLATFORM to the order above, or throws NoDisplay, before the application object is made: without
// one, Qt would end the program with advice to reinstall it.
void choosePlatform();

} // namespace platform::gui
