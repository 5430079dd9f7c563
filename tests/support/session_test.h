// The fixture of the transcript tests: a fresh temporary folder as the
// program's working folder, and a new scripted session on it.
#pragma once

#include <gtest/gtest.h>

#include "fixtures.h"
#include "script.h"

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config.workingFolder = folder.path();
    script::Begin(config);
  }
  fixture::TempFolder folder;
  script::Config config;
};
