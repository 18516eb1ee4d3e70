// Cost of one durable preference change: the store's single-transaction
// Save() against rewriting every key to a temporary file, syncing it and
// renaming it over the old one. Both wait for the disk (SQLite with
// synchronous=FULL in WAL mode; fsync of the file and its folder for the
// rewrite), so wall time is what counts. The same change saved to a store in
// memory shows what the store itself spends, without the disk: that is what
// a headless story walk, whose store lives in memory, pays for every record.

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::PreferenceValue;

fs::path BenchDir(const char* name) {
  const fs::path dir = fs::temp_directory_path() / "sg_prefs_bench" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Keys shaped like the game's: chapter states, branch records, profile texts.
std::map<std::string, PreferenceValue> SampleData(int keys) {
  std::map<std::string, PreferenceValue> data;
  for (int i = 0; data.size() < static_cast<std::size_t>(keys); ++i) {
    data["ChapterStatus_" + std::to_string(i)] = std::int32_t{i % 3};
    data["NextScene_scene_" + std::to_string(i)] = std::to_string(i + 1) + "a";
    data["volume_" + std::to_string(i)] = 0.25F * static_cast<float>(i % 4);
  }
  return data;
}

void Fill(PreferenceStore& store, int keys, benchmark::State& state) {
  for (const auto& [key, value] : SampleData(keys)) {
    std::visit(
        [&, &key = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, v);
          if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
          if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
        },
        value);
  }
  if (!store.Save()) state.SkipWithError("initial save failed");
}

void SaveOneChangeEachTime(PreferenceStore& store, benchmark::State& state) {
  std::int32_t line = 0;
  for (auto _ : state) {
    store.SetInt("currentLine", ++line);
    if (!store.Save()) state.SkipWithError("save failed");
  }
}

void BM_StoreSetAndSave(benchmark::State& state) {
  const fs::path dir = BenchDir("store");
  engine::Log log;
  auto store = PreferenceStore::OpenFile(dir / "prefs.db", log);
  Fill(*store, static_cast<int>(state.range(0)), state);
  SaveOneChangeEachTime(*store, state);
  store.reset();
  fs::remove_all(dir);
}

void BM_InMemorySetAndSave(benchmark::State& state) {
  engine::Log log;
  auto store = PreferenceStore::InMemory(log);
  Fill(*store, static_cast<int>(state.range(0)), state);
  SaveOneChangeEachTime(*store, state);
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c == '\\' || c == '\t' || c == '\n') out += '\\';
    out += c == '\n' ? 'n' : c == '\t' ? 't' : c;
  }
}

std::string Serialise(const std::map<std::string, PreferenceValue>& data) {
  std::string out;
  char number[32];
  for (const auto& [key, value] : data) {
    AppendEscaped(out, key);
    out += '\t';
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out += "i\t";
      out.append(number, std::to_chars(number, number + sizeof number, *i).ptr);
    } else if (const auto* f = std::get_if<float>(&value)) {
      out += "f\t";
      out.append(number, std::to_chars(number, number + sizeof number, *f).ptr);
    } else {
      out += "s\t";
      AppendEscaped(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  return out;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RewriteFile(const fs::path& dir, const std::string& bytes) {
  const fs::path temp = dir / "prefs.txt.tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  if (close(fd) != 0 || !written) return false;
  if (rename(temp.c_str(), (dir / "prefs.txt").c_str()) != 0) return false;
  // The rename itself is durable only once the folder is synced.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  const bool synced = fsync(dirFd) == 0;
  close(dirFd);
  return synced;
}

void BM_RewriteWholeFile(benchmark::State& state) {
  const fs::path dir = BenchDir("rewrite");
  auto data = SampleData(static_cast<int>(state.range(0)));
  std::int32_t line = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    data["currentLine"] = ++line;
    const std::string text = Serialise(data);
    bytes = text.size();
    if (!RewriteFile(dir, text)) state.SkipWithError("rewrite failed");
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  fs::remove_all(dir);
}

BENCHMARK(BM_StoreSetAndSave)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_InMemorySetAndSave)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewriteWholeFile)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
