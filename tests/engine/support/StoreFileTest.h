#pragma once
// A test of the save store on a file: a scratch folder with the save's path in it, and the log kept
// quiet and fresh so that a test can look for the lines it expects.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/support/StoreFiles.h"

namespace vorn::testing {

class StoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        path = scratch.file("save.db");
        setLogEcho(false);
        clearLogHistory();
    }
    void TearDown() override { setLogEcho(true); }

    TempDir scratch;
    std::string path;
};

}  // namespace vorn::testing
