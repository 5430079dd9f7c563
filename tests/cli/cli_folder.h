// The fixture of the tests that run folioset-cli in a folder of their own:
// the folder, its files by name, and the tool run there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "fixtures.h"

class CliFolderTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder / name; }
  void Write(const std::string& name, const std::string& bytes) const {
    fixture::WriteFile(Path(name), bytes);
  }
  std::string Read(const std::string& name) const { return fixture::ReadFile(Path(name)); }
  bool Exists(const std::string& name) const { return ::access(Path(name).c_str(), F_OK) == 0; }
  cli_run::Result Cli(const std::vector<std::string>& args) const {
    return cli_run::Run(args, folder.path());
  }
  cli_run::Result Piped(const std::vector<std::string>& args, const std::string& input) const {
    return cli_run::RunWithInput(args, folder.path(), input);
  }

  fixture::TempFolder folder;
};
