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
        try {
            write();
            ADD_FAILURE() << "the write went through";
        } catch (const EIniFileException& e) {
            EXPECT_STREQ(e.what(), ("nach " + shownPath + " kann nicht geschrieben werden").c_str());
        }
    }
};

} // namespace platform::testing
