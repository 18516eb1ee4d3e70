// The script lines against the scene fixture: each script under
// fixtures/scripts runs in this process and what it prints must be the
// transcript beside it (NAME.expected).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace scripttest {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path kScripts = kFixture / "scripts";

// GetParam gives the stem shared by a .script file and its .expected transcript; a new case needs
// both files and its name in the list below.
class ScriptTranscript : public ScriptFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptTranscript, PrintsWhatItsTranscriptSays) {
  const std::string name = GetParam();
  const Outcome outcome = Run(ReadFile(kScripts / (name + ".script")));
  ASSERT_TRUE(outcome.parsed) << outcome.output;
  // The lambda runs only when the outputs differ, so the engine log is gathered just for a failing
  // case.
  EXPECT_EQ(outcome.output, ReadFile(kScripts / (name + ".expected"))) << "engine log:\n" << [&] {
    std::string all;
    for (const auto& line : sink_->Lines()) all += line.text + "\n";
    return all;
  }();
}

INSTANTIATE_TEST_SUITE_P(Fixture, ScriptTranscript,
                         ::testing::Values("observations", "call", "call_errors", "failures", "fail_next"));

TEST_F(ScriptFixture, AWaitBeyondTheFrameCapAtAFineStepFailsWithoutRunningFrames) {
  engine::script::ScriptDriver driver;
  std::ostringstream errors;
  const auto lines = driver.Parse("wait 100\nuntil scene Elsewhere 100\nwait 0.000002\n", errors);
  ASSERT_TRUE(lines) << errors.str();
  engine::SceneTree& tree = OpenScene();
  std::ostringstream out;
  engine::script::Context context{tree, nullptr, sink_.get(), out};
  // At this step 100 s would be 100,000,000 frames, ten times the cap. The parser let both lines
  // through because it counts at 1/60 s, where 100 s is only 6,000 frames.
  context.step = 1e-6F;
  EXPECT_EQ(driver.Run(*lines, context), 2);
  EXPECT_THAT(out.str(), HasSubstr("FAIL line 1: wait 100: 100 s at a step of 0.000001 s is more than 10000000 frames"));
  EXPECT_THAT(out.str(), HasSubstr("FAIL line 2: until scene Elsewhere 100: 100 s at a step of"));
  // OpenScene runs no frame, so the count comes from the lines alone: 0.000002 s at 0.000001 s a
  // frame is 2.
  EXPECT_EQ(tree.Time().frameCount, 2);  // only the last wait ran its frames
}

TEST_F(ScriptFixture, LinesHandedInWithoutParsingMayNotEndOnFailNext) {
  engine::script::ScriptDriver driver;
  std::ostringstream errors;
  auto lines = driver.Parse("fail-next\nwait 0\n", errors);
  ASSERT_TRUE(lines) << errors.str();
  // Parse refuses a script that ends on fail-next, so a harmless line is parsed after it and
  // dropped here to reach the check inside Run itself.
  lines->pop_back();
  engine::SceneTree& tree = OpenScene();
  std::ostringstream out;
  engine::script::Context context{tree, nullptr, sink_.get(), out};
  EXPECT_EQ(driver.Run(*lines, context), 1);
  EXPECT_THAT(out.str(), HasSubstr("FAIL line 1: fail-next: no line after it to fail"));
}

}  // namespace
}  // namespace scripttest
