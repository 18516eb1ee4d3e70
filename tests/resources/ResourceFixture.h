#pragma once
// A scratch folder per test holding a content root and a folder beside it
// that stands for everything outside the content.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace resources_test {

namespace fs = std::filesystem;

class ResourceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = fs::temp_directory_path() / "sg_resources_tests" / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(Root());
    fs::create_directories(Outside());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path Root() const { return dir_ / "content"; }
  fs::path Outside() const { return dir_ / "elsewhere"; }

  // Writes `bytes` at `file`, making its folders.
  static void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  // A link at `link` (its folders made) holding `target` as written.
  static void Link(const fs::path& link, const fs::path& target) {
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
  }

  fs::path dir_;
};

}  // namespace resources_test
