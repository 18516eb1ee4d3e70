/*
 * Shows notifications through libnotify or writes them to the log. MakeDesktopNotifier checks for
 * a session bus, starts the library and asks for a server, in that order, and falls back to the
 * log at the first failure. The libnotify notifier keeps what it has shown by id, so that Close
 * can withdraw it later.
 */
#include "native/desktop/Notifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "progress/GlobalVariables.h"

namespace game {

namespace {

// Create it only after notify_init has succeeded, because the destructor calls notify_uninit. The
// map owns one reference for each notification in it.
class LibnotifyNotifier final : public Notifier {
 public:
  explicit LibnotifyNotifier(std::string title) : title_(std::move(title)) {}
  ~LibnotifyNotifier() override {
    // Only the references are dropped; the service is not asked to take the notifications down.
    for (auto& [id, shown] : shown_) g_object_unref(shown);
    notify_uninit();
  }

  void Show(int id, const std::string& text) override {
    // An id has one notification at a time. Without this, storing the new pointer would lose the
    // old one and its reference.
    Close(id);
    NotifyNotification* shown = notify_notification_new(title_.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
      GlobalVariables::Log().Warning("NOTIFY: the notification service refused \"" + text +
                                     "\": " + (error ? error->message : "no reason given"));
      if (error) g_error_free(error);
      // A refused notification is not stored, so a later Close of its id finds nothing to do.
      g_object_unref(shown);
      return;
    }
    shown_[id] = shown;
  }

  void Close(int id) override {
    auto it = shown_.find(id);
    if (it == shown_.end()) return;
    // The result is ignored: the entry goes even when the service cannot close it.
    notify_notification_close(it->second, nullptr);
    g_object_unref(it->second);
    shown_.erase(it);
  }

 private:
  std::string title_;
  std::map<int, NotifyNotification*> shown_;
};

}  // namespace

void LogNotifier::Show(int id, const std::string& text) {
  GlobalVariables::Log().Info("NOTIFY: \"" + text + "\" (id " + std::to_string(id) + ")");
}

void LogNotifier::Close(int id) { GlobalVariables::Log().Info("NOTIFY: closed id " + std::to_string(id)); }

std::unique_ptr<Notifier> MakeDesktopNotifier(const std::string& applicationName) {
  engine::Log& log = GlobalVariables::Log();
  // Without an address the bus library would try to start a bus of its own; no bus, no service.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) {
    log.Info("NOTIFY: no session bus; notifications go to the log");
    return std::make_unique<LogNotifier>();
  }
  if (!notify_init(applicationName.c_str())) {
    log.Info("NOTIFY: the notification library did not start; notifications go to the log");
    return std::make_unique<LogNotifier>();
  }
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocolVersion = nullptr;
  if (!notify_get_server_info(&name, &vendor, &version, &protocolVersion)) {
    // Undoes notify_init here, since LogNotifier does not.
    notify_uninit();
    log.Info("NOTIFY: the session bus has no notification service; notifications go to the log");
    return std::make_unique<LogNotifier>();
  }
  log.Info(std::string("NOTIFY: notifications go to ") + (name ? name : "the notification service"));
  // The four strings belong to the caller, and g_free accepts null.
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(protocolVersion);
  return std::make_unique<LibnotifyNotifier>(applicationName);
}

}  // namespace game
