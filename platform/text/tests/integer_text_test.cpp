#include "platform/errors/errors.h"
#include "platform/text/integer_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IntegerTextTest, AcceptedForms) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"45", 45},
        {"07", 7},
        {"-5", -5},
        {"+3", 3},
        {"   12", 12},
        {"$1E", 30},
        {"$1e", 30},
        {"-$10", -16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"$7FFFFFFF", INT32_MAX},
        {"0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToInt(c.text), c.value);
        EXPECT_EQ(strToIntDef(c.text, 99), c.value);
    }
}

TEST(IntegerTextTest, RejectedFormsNameTheText) {
    for (const char* text : {"", "-", "+", "$", "a", "12abc", "1 ", "4 5", "0x1E", "2147483648", "-2147483649",
                             "$80000000", "\t5", "1.5"}) {
        SCOPED_TRACE(text);
        try {
            strToInt(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' ist kein gültiger Integerwert");
        }
        EXPECT_EQ(strToIntDef(text, 99), 99);
    }
}

} // namespace
} // namespace platform
