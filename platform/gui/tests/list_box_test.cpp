#include "form_fixture.h"

#include <string>

namespace platform::gui::testing {
namespace {

using test_support::gui::rowTextWidth;
using test_support::gui::sidewaysExtent;
using test_support::gui::waitFor;

// The end of a long path is what tells two installations apart: the list scrolls sideways to it, whichever row
// came first.
TEST_F(FormTest, AListScrollsSidewaysToTheEndOfItsWidestRow) {
    ListBox& list = form->addListBox("ListBox1", {8, 8, 150, 100});
    form->show();
    const std::string shortPath = "C:\\Games\\Kestrel\\race.bin";
    const std::string longPath = "C:\\Program Files (x86)\\Games\\Kestrel\\Kestrel Racing Gold Edition 1.1\\race.bin";
    const std::vector<std::string> orders[] = {{shortPath, longPath}, {longPath, shortPath}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front());
        list.clear();
        for (const std::string& path : order)
            list.add(path);
        const int longRow = order.front() == longPath ? 0 : 1;
        const int widest = rowTextWidth(list, longRow);
        ASSERT_GT(widest, sidewaysExtent(list).shown) << "a path wider than the list";
        // A list may lay its rows out once the window system has done with the adds.
        EXPECT_TRUE(waitFor([&] { return sidewaysExtent(list).rows >= widest; }))
            << sidewaysExtent(list).rows << " of " << widest;

        list.remove(longRow);
        EXPECT_TRUE(waitFor([&] { return sidewaysExtent(list).rows < widest; }))
            << "the scroll range follows the rows that are left";
    }
}

} // namespace
} // namespace platform::gui::testing
