#include "screen_check.h"

#include "driver.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace test_support::gui {
namespace {

using platform::gui::Rect;

bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

std::string text(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// A row of one character, as a row of underscores that rules a line, loses nothing to read where it is cut.
bool rule(const std::string& text) {
    return !text.empty() && text.find_first_not_of(text.front()) == std::string::npos;
}

bool framed(const platform::gui::Form& form) {
    const platform::gui::Size client = clientSize(form);
    const Rect outer = outerPlace(form);
    return outer.width > client.width || outer.height > client.height;
}

} // namespace

void expectOnScreen(const platform::gui::Form& form) {
    const char* framedHere = std::getenv("KESTREL_TEST_FRAMED");
    if (framedHere && std::string(framedHere) == "1") {
        ASSERT_TRUE(waitFor([&] { return framed(form); }, 15000)) << "no frame came around the window";
    }
    const Rect area = workArea(form);
    ASSERT_TRUE(waitFor([&] { return inside(outerPlace(form), area); }, 15000))
        << "the window at " << text(outerPlace(form)) << " is not inside the work area " << text(area);
    const platform::gui::Size client = clientSize(form);
    const Rect clientArea{0, 0, client.width, client.height};
    for (const platform::gui::Control* control : form.controls()) {
        SCOPED_TRACE(control->name());
        const Rect shown = shownPlace(*control);
        EXPECT_TRUE(inside(shown, clientArea)) << text(shown) << " is not inside the client area " << text(clientArea);
        // A text wider than the window, as a row of underscores may be in a font that rounds its advances up, is
        // cut at the window's edges.
        const platform::gui::Size extent = textExtent(*control);
        EXPECT_LE(std::min(extent.width, client.width), shown.width) << "text cut at the sides";
        EXPECT_LE(extent.height, shown.height) << "text cut below";
        // A label's text that needs more room than the box shows is cut, however the box lies in the window.
        const auto* label = dynamic_cast<const platform::gui::Label*>(control);
        if (label && !rule(label->text())) {
            EXPECT_LE(extent.width, shown.width) << "the label's text is cut: " << label->text();
        }
    }
    // A box grown for its text must not cover a shown control that its designed box left clear.
    const auto controls = form.controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const platform::gui::Control& a = *controls[i];
            const platform::gui::Control& b = *controls[j];
            if (!a.visible() || !b.visible() || overlap(a.place(), b.place())) continue;
            EXPECT_FALSE(overlap(shownPlace(a), shownPlace(b)))
                << a.name() << " at " << text(shownPlace(a)) << " overlaps " << b.name() << " at "
                << text(shownPlace(b));
        }
}

} // namespace test_support::gui
