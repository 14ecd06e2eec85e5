#include "tested_window.h"

namespace test_support::gui {
namespace {

// Registered before main runs, from another file's initialisation: the function's own object is made on first use.
platform::gui::WindowDesign& registered() {
    static platform::gui::WindowDesign design;
    return design;
}

} // namespace

bool registerTestedWindow(const platform::gui::WindowDesign& design) {
    registered() = design;
    return true;
}

const platform::gui::WindowDesign& testedWindow() {
    return registered();
}

} // namespace test_support::gui
