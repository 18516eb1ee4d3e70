#pragma once
// A log sink at info that drops every line: with it the story core builds
// every diagnostic line, as it does while a terminal or file listens.

#include <memory>

#include "engine/log/Log.h"

namespace bench {

class NullSink final : public engine::LogSink {
 public:
  void Write(const engine::LogLine&) override {}
};

// Adds the one null sink to log when listen is set, and removes it otherwise.
inline void ListenWithNullSink(engine::Log& log, bool listen) {
  static const std::shared_ptr<NullSink> sink = std::make_shared<NullSink>();
  log.RemoveSink(sink.get());
  if (listen) log.AddSink(sink);
}

}  // namespace bench
