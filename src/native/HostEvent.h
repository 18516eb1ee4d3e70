#pragma once
// A list of handlers the native bridge calls when a host message means
// something to a layer above it. The bridge sits below the shell and the
// chapter layer, so it cannot call them; they subscribe here, keep the
// token, and unsubscribe when they go.

#include <functional>
#include <utility>
#include <vector>

namespace game {

template <typename... Args>
class HostEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    handlers_.emplace_back(++lastToken_, std::move(handler));
    return lastToken_;
  }
  void Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
  }
  bool HasSubscribers() const { return !handlers_.empty(); }
  // A handler may subscribe or unsubscribe while it runs: walk a copy.
  void Raise(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& [token, handler] : handlers) handler(args...);
  }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace game
