// The bundled content as the checker sees it, which reads it the way the
// game does: every engine scene of the build list builds without a logged
// error, every animation event reaches a method on its own object, and every
// scene file of every language reads cleanly, has actors with faces to show,
// calls only actions, sounds and props the stage has, keeps the shape of
// its "_usa" file and fits the bubble.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "devtools/check/ContentChecker.h"

namespace {

TEST(ContentTest, TheCheckerFindsNothingInTheBundledContent) {
  const auto findings = devtools::CheckContent(std::filesystem::path(SG_SOURCE_DIR) / "content");
  std::ostringstream listed;
  for (const auto& f : findings) listed << f.file << ":" << f.line << ": " << f.kind << ": " << f.message << "\n";
  EXPECT_TRUE(findings.empty()) << listed.str();
}

}  // namespace
