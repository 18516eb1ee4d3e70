#pragma once
// Where the desktop host's local notifications appear: the freedesktop
// notification service (libnotify) when a session bus answers, otherwise
// the log.

#include <map>
#include <memory>
#include <string>

namespace game {

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Show(int id, const std::string& text) = 0;
  // Takes a shown notification of that id off the screen, if there is one.
  virtual void Close(int id) = 0;
};

// Writes "NOTIFY: ..." lines to the game's log.
class LogNotifier final : public Notifier {
 public:
  void Show(int id, const std::string& text) override;
  void Close(int id) override;
};

// Picks the notification service when the session bus (DBUS_SESSION_BUS_ADDRESS)
// answers and has one, else the log; says which in the log.
std::unique_ptr<Notifier> MakeDesktopNotifier(const std::string& applicationName);

}  // namespace game
