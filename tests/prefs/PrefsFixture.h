#pragma once
// A scratch folder per test, a log that keeps its lines, and raw SQLite
// access for preparing and inspecting store files behind the store's back.

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Sqlite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace prefs_test {

namespace fs = std::filesystem;

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps two builds' test runs at the same time apart.
    dir_ = fs::temp_directory_path() / "sg_prefs_tests" / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    sink_ = std::make_shared<engine::MemoryLogSink>();
    log_.AddSink(sink_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File() const { return dir_ / "prefs.db"; }
  std::unique_ptr<engine::PreferenceStore> Open() { return engine::PreferenceStore::OpenFile(File(), log_); }

  bool LoggedError() const {
    for (const auto& line : sink_->Lines()) {
      if (line.level == engine::LogLevel::Error) return true;
    }
    return false;
  }

  fs::path dir_;
  engine::Log log_;
  std::shared_ptr<engine::MemoryLogSink> sink_;
};

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A raw connection to a file, for writing what the store would never write.
struct RawDatabase {
  explicit RawDatabase(const fs::path& path) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    db.reset(raw);
  }
  void Run(const char* sql) {
    const auto result = engine::prefs::Execute(db.get(), sql);
    ASSERT_TRUE(result.Ok()) << sql << ": " << result.message;
  }
  std::string Text(const char* sql) {
    std::string out;
    engine::prefs::QueryText(db.get(), sql, out);
    return out;
  }
  engine::prefs::DatabaseHandle db;
};

}  // namespace prefs_test
