// A link swapped between a file inside the content and one outside it while
// the same resource is loaded again and again: no load may ever return the
// outside bytes. Checking a name and then opening it again lost this race.

#include "ResourceFixture.h"

#include "engine/resources/OpenBeneath.h"
#include "engine/resources/ResourceLoader.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace resources_test {
namespace {

using engine::ResourceLoader;
using engine::resources::BeneathMethod;
using engine::resources::BeneathOutcome;
using engine::resources::OpenBeneath;
using engine::resources::UniqueFd;

struct Tally {
  int inside = 0;
  int outside = 0;   // must stay 0
  int refused = 0;   // told it leads outside
  int other = 0;     // anything else (must stay 0 too)
};

// Swaps `link` between two targets in a second thread while loading through
// `load`: 2,000 loads, or more until both sides of the race were seen (for a
// second at most).
Tally Race(const fs::path& link, const fs::path& insideTarget, const fs::path& outsideTarget,
           const std::function<void(Tally&)>& load) {
  std::atomic<bool> stop{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    const fs::path fresh = link.parent_path() / (link.filename().string() + ".new");
    for (bool toInside = false; !stop.load(); toInside = !toInside) {
      ::unlink(fresh.c_str());
      if (::symlink((toInside ? insideTarget : outsideTarget).c_str(), fresh.c_str()) != 0) break;
      if (::rename(fresh.c_str(), link.c_str()) != 0) break;  // replaces the link in one step
      swaps.fetch_add(1);
      std::this_thread::yield();  // on a single core, lets the loads see each side
    }
  });
  while (swaps.load() == 0) std::this_thread::yield();

  Tally tally;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (int attempt = 1;; ++attempt) {
    load(tally);
    const bool bothSeen = tally.inside > 0 && tally.refused > 0;
    if ((attempt >= 2000 && bothSeen) || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::yield();
  }
  stop = true;
  swapper.join();
  return tally;
}

void Count(Tally& tally, const engine::Loaded<std::string>& text) {
  if (text && text.value() == "inside") {
    ++tally.inside;
  } else if (text && text.value() == "outside") {
    ++tally.outside;
  } else if (!text && text.error().find("leads outside the content folder") != std::string::npos) {
    ++tally.refused;
  } else {
    ++tally.other;
  }
}

class LinkRace : public ResourceFixture {
 protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    Write(Root() / "inside.xml", "inside");
    Write(Root() / "real/file.xml", "inside");
    Write(Outside() / "file.xml", "outside");
    Link(Root() / "swapped.xml", "inside.xml");
    Link(Root() / "folder", "real");
  }

  void ExpectNoOutsideRead(const Tally& tally) {
    EXPECT_EQ(tally.outside, 0);
    EXPECT_EQ(tally.other, 0);
    EXPECT_GT(tally.inside, 0) << "the race never loaded the inside file";
    EXPECT_GT(tally.refused, 0) << "the race never met the outside link";
  }
};

TEST_F(LinkRace, AFileLinkSwappedOutsideIsNeverRead) {
  const ResourceLoader loader(Root());
  for (const fs::path& outside : {Outside() / "file.xml", fs::path("../elsewhere/file.xml")}) {
    SCOPED_TRACE(outside.string());
    const Tally tally = Race(Root() / "swapped.xml", "inside.xml", outside,
                             [&](Tally& t) { Count(t, loader.LoadText("swapped")); });
    ExpectNoOutsideRead(tally);
  }
}

TEST_F(LinkRace, AFolderLinkSwappedOutsideIsNeverRead) {
  const ResourceLoader loader(Root());
  const Tally tally =
      Race(Root() / "folder", "real", Outside(), [&](Tally& t) { Count(t, loader.LoadText("folder/file")); });
  ExpectNoOutsideRead(tally);
}

TEST_F(LinkRace, WalkingPieceByPieceIsNeverLedOutside) {
  const UniqueFd root(::open(Root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(root);
  const auto walk = [&](const char* relative) {
    return [&root, relative](Tally& t) {
      auto opened = OpenBeneath(root.Get(), relative, BeneathMethod::Walking);
      if (opened.outcome == BeneathOutcome::Outside) return Count(t, engine::ResourceError{"leads outside the content folder"});
      if (!opened.fd) return Count(t, engine::ResourceError{"failed"});
      std::string bytes;
      engine::resources::ReadFromStart(opened.fd.Get(), bytes, ResourceLoader::kWholeFile);
      Count(t, bytes);
    };
  };
  ExpectNoOutsideRead(Race(Root() / "swapped.xml", "inside.xml", Outside() / "file.xml", walk("swapped.xml")));
  ExpectNoOutsideRead(Race(Root() / "folder", "real", "../elsewhere", walk("folder/file.xml")));
}

}  // namespace
}  // namespace resources_test
