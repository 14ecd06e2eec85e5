#pragma once

#include "platform/errors/errors.h"
#include "test_support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace platform::testing {

// A temporary folder with the path of an INI file in it, and the check that a write fails as the user sees it.
class IniFileFixture : public ::testing::Test {
protected:
    test_support::TempDir dir;
    std::string path = dir.file("kestrel.ini");

    void expectWriteError(const std::function<void()>& write, const std::string& shownPath) {
        EXPECT_EQ(writeError(write), writeErrorText(shownPath));
    }

    // The text of the error that `write` threw, or that it threw none.
    static std::string writeError(const std::function<void()>& write) {
        try {
            write();
            return "the write went through";
        } catch (const EIniFileException& e) {
            return e.what();
        }
    }

    static std::string writeErrorText(const std::string& shownPath) {
        return "nach " + shownPath + " kann nicht geschrieben werden";
    }
};

} // namespace platform::testing
