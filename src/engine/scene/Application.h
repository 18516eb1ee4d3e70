#pragma once
// What the running application offers the game beyond the scene: screen
// sleep, screen capture, the persistent data folder, quitting and opening
// addresses. Backends read the requests; the headless runner records them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  int sleepTimeout = kSystemSetting;
  std::filesystem::path persistentDataPath;

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Hands an address (web page, store page, "mailto:") to the platform. The
  // opener is a seam: without one the address is only recorded.
  void OpenURL(const std::string& address) {
    openedUrls_.push_back(address);
    if (urlOpener) urlOpener(address);
  }
  std::function<void(const std::string&)> urlOpener;
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  // Asks for the next drawn frame to be written to a PNG file.
  void CaptureScreenshot(std::filesystem::path file) { pendingCapture_ = std::move(file); }
  std::optional<std::filesystem::path> TakePendingCapture() {
    auto file = std::move(pendingCapture_);
    pendingCapture_.reset();
    return file;
  }

  bool Paused() const { return paused_; }

 private:
  friend class SceneTree;
  bool quitRequested_ = false;
  bool paused_ = false;
  std::vector<std::string> openedUrls_;
  std::optional<std::filesystem::path> pendingCapture_;
};

}  // namespace engine
