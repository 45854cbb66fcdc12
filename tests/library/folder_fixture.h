// Test support: a fresh temporary folder "work", current for the test, whose
// sibling "exe" stands for the installation's folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kvo::testing {

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvo_library_XXXXXX";
    root_ = std::filesystem::path(mkdtemp(pattern));
    std::filesystem::create_directories(root_ / "work");
    std::filesystem::create_directories(root_ / "exe");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  // Writes a file relative to the current folder.
  static void write(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }

  std::filesystem::path root_;
  std::filesystem::path previous_;
};

}  // namespace kvo::testing
