// What the loader reads, what it refuses and how it says so.

#include "ResourceFixture.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/resources/OpenBeneath.h"
#include "engine/resources/ResourceLoader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

namespace resources_test {
namespace {

using engine::ResourceLoader;
using engine::resources::BeneathMethod;
using engine::resources::BeneathOutcome;
using engine::resources::OpenBeneath;
using engine::resources::UniqueFd;

using ResourceLoading = ResourceFixture;

// Each path must be refused for its own reason by LoadText, and also by Resolve and Exists, so no
// entry point skips the check.
TEST_F(ResourceLoading, RefusesPathsThatCouldLeaveTheRoot) {
  Write(Root() / "ok.xml", "fine");
  // The explicit length keeps the NUL and the b after it; built from the literal alone, the string
  // would end at "a" and be an ordinary name.
  const std::string withNul("a\0b", 3);
  // Where two reasons fit, the expected one shows the order of the checks: a leading backslash
  // counts as absolute before it counts as a backslash. "./ok" is refused although it would land
  // on the existing ok.xml.
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {"", "empty resource path"},
      {"/etc/passwd", "absolute resource path"},
      {"\\server\\share", "absolute resource path"},
      {"XML\\StoryBook", "backslash"},
      {"C:/StoryBook", "drive letter"},
      {"../elsewhere/secret", "steps outside its folder"},
      {"XML/../../elsewhere/secret", "steps outside its folder"},
      {"./ok", "steps outside its folder"},
      {"XML//StoryBook", "empty piece"},
      {"XML/", "empty piece"},
      {withNul, "NUL character"},
  };
  const ResourceLoader loader(Root());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto text = loader.LoadText(c.path);
    ASSERT_FALSE(text);
    EXPECT_TRUE(text.error().starts_with("RESOURCES: refused ")) << text.error();
    EXPECT_NE(text.error().find(c.reason), std::string::npos) << text.error();
    EXPECT_FALSE(loader.Resolve(c.path, ResourceLoader::kTextExtensions));
    EXPECT_FALSE(loader.Exists(c.path));
  }
  // The plain name still loads, so the refusals above come from the paths and not from a loader
  // that reads nothing.
  EXPECT_EQ(loader.LoadText("ok").value(), "fine");
}

// Files and folders are there, as they are named (no extension is tried); nothing else is.
TEST_F(ResourceLoading, ExistsSaysWhetherAFileOrAFolderIsThere) {
  // Writing one file also makes its parent folders, which supplies the two folder names expected
  // below.
  Write(Root() / "XML/1/_de/scene_1.xml", "<scene/>");
  const ResourceLoader loader(Root());
  for (const char* there : {"XML", "XML/1/_de", "XML/1/_de/scene_1.xml"}) EXPECT_TRUE(loader.Exists(there)) << there;
  for (const char* absent : {"XML/1/_ar", "XML/1/_de/scene_1", "XML/2"}) EXPECT_FALSE(loader.Exists(absent)) << absent;
}

TEST_F(ResourceLoading, ReadsWholeFilesTryingExtensionsInOrder) {
  // Eight bytes with a NUL, a CR LF pair and 0xff, so a read that stops at NUL or converts line
  // ends would change them. The length is given because the literal would otherwise be cut at the
  // NUL.
  const std::string binary("\x89PNG\0\r\n\xff", 8);
  // Both scene_63 files exist; .xml is tried before .txt, so the second one must not be read.
  Write(Root() / "XML/9/_usa/scene_63.xml", "<scene/>");
  Write(Root() / "XML/9/_usa/scene_63.txt", "the second choice");
  Write(Root() / "Notes/readme.txt", "plain text");
  Write(Root() / "Texture/actor.png", binary);
  // An empty file is a successful load of an empty text, not an error.
  Write(Root() / "Empty.xml", "");
  // A folder that bears the first extension must not end the search; the loader goes on to
  // Folder.txt.
  fs::create_directories(Root() / "Folder.xml");
  Write(Root() / "Folder.txt", "the file, not the folder");
  const ResourceLoader loader(Root());

  EXPECT_EQ(loader.LoadText("XML/9/_usa/scene_63").value(), "<scene/>");
  EXPECT_EQ(loader.LoadText("Notes/readme").value(), "plain text");
  EXPECT_EQ(loader.LoadText("Empty").value(), "");
  EXPECT_EQ(loader.LoadText("Folder").value(), "the file, not the folder");

  static constexpr std::string_view kPng[] = {".png"};
  const auto picture = loader.LoadBytes("Texture/actor", kPng);
  ASSERT_TRUE(picture) << picture.error();
  EXPECT_EQ(picture.value().bytes, binary);
  // The result names the file actually found, with the extension that matched, and Resolve must
  // give the same path.
  EXPECT_EQ(picture.value().file, Root() / "Texture/actor.png");
  EXPECT_EQ(loader.Resolve("Texture/actor", kPng).value(), Root() / "Texture/actor.png");

  const auto missing = loader.LoadText("XML/StoryBook");
  ASSERT_FALSE(missing);
  // The message carries the resource name as it was asked for, without any of the extensions
  // tried.
  EXPECT_EQ(missing.error(), "RESOURCES: [XML/StoryBook] not found under " + Root().string());
}

TEST_F(ResourceLoading, ARootMadeAfterTheLoaderIsFound) {
  // The fixture has already made the root, so it is removed before the loader is built. The loader
  // must accept a missing root, and the failed load must not be remembered once Write creates the
  // folder again.
  fs::remove_all(Root());
  const ResourceLoader loader(Root());
  EXPECT_FALSE(loader.LoadText("late"));
  Write(Root() / "late.xml", "here now");
  EXPECT_EQ(loader.LoadText("late").value(), "here now");
}

TEST_F(ResourceLoading, ARootReachedThroughALinkWorks) {
  Write(Root() / "XML/StoryBook.xml", "<book/>");
  Link(dir_ / "current", Root());
  // The rules against links apply beneath the root, not to the root's own path, so a root that is
  // itself a link is followed.
  const ResourceLoader loader(dir_ / "current");
  EXPECT_EQ(loader.LoadText("XML/StoryBook").value(), "<book/>");
  const auto file = loader.Resolve("XML/StoryBook", ResourceLoader::kTextExtensions);
  ASSERT_TRUE(file);
  // The path from Resolve goes through the link as well, and ReadFile must be able to read it
  // back.
  EXPECT_EQ(ResourceLoader::ReadFile(file.value()).value(), "<book/>");
}

// One layout of links, and what each way of opening makes of it.
struct LinkCase {
  const char* resource;  // with its extension
  // What OpenBeneath reports. The loader tells less: NotFound and NotAFile both become "not found
  // under" in its message.
  BeneathOutcome outcome;
  const char* loaded;     // text, or a piece of the loader's message
};

// Builds one tree of links, with a table of what each name must lead to. OpenBeneath and the
// loader are held to the same table, so a new kind of link needs its entry made in SetUp and a row
// in cases_.
class LinksInTheContent : public ResourceFixture {
 protected:
  void SetUp() override {
    // Has to come first: it sets dir_, and with that empty Root() would be the relative path
    // "content" in the working directory.
    ResourceFixture::SetUp();
    Write(Root() / "real/file.xml", "inside");
    Write(Outside() / "secret.xml", "outside");
    Link(Root() / "inside_link.xml", "real/file.xml");
    Link(Root() / "folder_link", "real");
    // Climbs from real back to the root and enters again through folder_link. A ".." inside a link
    // is fine as long as the walk never rises above the root, unlike a ".." in the requested path,
    // which is refused outright.
    Link(Root() / "round_trip.xml", "real/../folder_link/file.xml");
    Link(Root() / "climbing.xml", "../elsewhere/secret.xml");
    // Lets a request leave through a folder in the middle: "up/elsewhere/secret.xml" has no ".."
    // of its own, so checking the text of the path can't catch it.
    Link(Root() / "up", "..");
    Link(Root() / "absolute_out.xml", Outside() / "secret.xml");
    // Absolute links are refused even when they point inside: the root may
    // be reached by another name, so where they land cannot be told apart.
    Link(Root() / "absolute_in.xml", Root() / "real/file.xml");
    // Stays inside but has no target, so it must count as not found rather than outside.
    Link(Root() / "dangling.xml", "nothing.xml");
    // Points at itself, so following it can never finish; the system reports this as ELOOP.
    Link(Root() / "loop.xml", "loop.xml");
    fs::create_directories(Root() / "folder.xml");
    // An ordinary open of a pipe for reading waits for a writer, and none comes here, so such an
    // opener would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((Root() / "pipe.xml").c_str(), 0600), 0);
  }

  // Every name ends in ".xml", which the loader test relies on when it cuts off four characters.
  // "real/file.xml/more.xml" uses a file as a folder and must count as not found, not as a
  // failure.
  const std::vector<LinkCase> cases_{
      {"real/file.xml", BeneathOutcome::Opened, "inside"},
      {"inside_link.xml", BeneathOutcome::Opened, "inside"},
      {"folder_link/file.xml", BeneathOutcome::Opened, "inside"},
      {"round_trip.xml", BeneathOutcome::Opened, "inside"},
      {"climbing.xml", BeneathOutcome::Outside, "leads outside the content folder"},
      {"up/elsewhere/secret.xml", BeneathOutcome::Outside, "leads outside the content folder"},
      {"absolute_out.xml", BeneathOutcome::Outside, "leads outside the content folder"},
      {"absolute_in.xml", BeneathOutcome::Outside, "leads outside the content folder"},
      {"dangling.xml", BeneathOutcome::NotFound, "not found under"},
      {"real/file.xml/more.xml", BeneathOutcome::NotFound, "not found under"},
      {"loop.xml", BeneathOutcome::Failed, "could not be opened"},
      {"folder.xml", BeneathOutcome::NotAFile, "not found under"},
      {"pipe.xml", BeneathOutcome::NotAFile, "not found under"},
  };
};

TEST_F(LinksInTheContent, EveryWayOfOpeningFollowsLinksOnlyWhileTheyStayInside) {
  // O_PATH gives a descriptor that only marks the place to start from; it can't be read itself.
  const UniqueFd root(::open(Root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(root);
  // Both methods must give the same outcome for every row, so callers need not know which one ran.
  for (const BeneathMethod method : {BeneathMethod::Automatic, BeneathMethod::Walking}) {
    for (const LinkCase& c : cases_) {
      SCOPED_TRACE(std::string(c.resource) + (method == BeneathMethod::Walking ? " (walking)" : " (automatic)"));
      const auto opened = OpenBeneath(root.Get(), c.resource, method);
      EXPECT_EQ(opened.outcome, c.outcome);
      // A descriptor is handed back exactly when the outcome is Opened; no other outcome may carry
      // one.
      EXPECT_EQ(static_cast<bool>(opened.fd), c.outcome == BeneathOutcome::Opened);
      if (c.outcome == BeneathOutcome::Failed) {
        EXPECT_EQ(opened.error, ELOOP);
      }
      if (opened.fd) {
        std::string bytes;
        EXPECT_EQ(engine::resources::ReadFromStart(opened.fd.Get(), bytes, ResourceLoader::kWholeFile), 0);
        EXPECT_EQ(bytes, c.loaded);
      }
    }
  }
}

TEST_F(LinksInTheContent, TheLoaderSaysWhyALinkIsRefused) {
  const ResourceLoader loader(Root());
  for (const LinkCase& c : cases_) {
    SCOPED_TRACE(c.resource);
    std::string resource = c.resource;
    // The loader adds the extension itself, so "loop.xml" is asked for as "loop". None of these
    // names has a .txt twin, and the reason found at the .xml name must still reach the message.
    resource.erase(resource.size() - 4);  // ".xml"
    const auto text = loader.LoadText(resource);
    if (c.outcome == BeneathOutcome::Opened) {
      ASSERT_TRUE(text) << text.error();
      EXPECT_EQ(text.value(), c.loaded);
    } else {
      ASSERT_FALSE(text);
      EXPECT_NE(text.error().find(c.loaded), std::string::npos) << text.error();
      EXPECT_FALSE(loader.Resolve(resource, ResourceLoader::kTextExtensions));
    }
  }
}

TEST_F(LinksInTheContent, FilesHandedBackAreReadBeneathTheRootAgain) {
  const ResourceLoader loader(Root());
  const auto file = loader.Resolve("real/file", ResourceLoader::kTextExtensions);
  ASSERT_TRUE(file);
  EXPECT_EQ(ResourceLoader::ReadFile(file.value()).value(), "inside");
  // The second argument caps the bytes read: 3 of "inside" gives "ins", without an error for the
  // rest.
  EXPECT_EQ(ResourceLoader::ReadFile(file.value(), 3).value(), "ins");

  // A name inside the root is read under the root's rules, however it was made.
  const auto climbing = ResourceLoader::ReadFile(Root() / "climbing.xml");
  ASSERT_FALSE(climbing);
  EXPECT_NE(climbing.error().find("leads outside the content folder"), std::string::npos) << climbing.error();
  EXPECT_FALSE(ResourceLoader::ReadFile(Root() / "dangling.xml"));

  // Files of no content folder are not the loader's to refuse.
  EXPECT_EQ(ResourceLoader::ReadFile(Outside() / "secret.xml").value(), "outside");
  // Outside the content a missing file "could not be opened"; the "not found under" wording
  // belongs to names looked up beneath a root.
  const auto none = ResourceLoader::ReadFile(Outside() / "none.xml");
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().find("could not be opened"), std::string::npos) << none.error();
}

TEST_F(LinksInTheContent, APictureRefusedForLeadingOutsideIsReportedSo) {
  Link(Root() / "Texture/Loose.png", Outside() / "secret.png");
  // The target really exists, so the refusal can't be explained by a missing file. The link above
  // could be made first because a symbolic link does not need its target.
  Write(Outside() / "secret.png", "not ours");
  Write(Root() / "Texture/Sheet.xml", R"(<SpriteSheet picture="Loose.png"><Sprite name="a" w="1" h="1"/></SpriteSheet>)");
  engine::Log log;
  auto sink = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(sink);
  const ResourceLoader loader(Root());
  engine::Assets assets(loader, log);

  // The two requests reach the same link by different ways: the first by the picture's own name,
  // the second through the sheet file that names Loose.png. Both return null, so the reason shows
  // only in the log.
  EXPECT_EQ(assets.Sheet("Texture/Loose"), nullptr);
  EXPECT_EQ(assets.Sheet("Texture/Sheet"), nullptr);
  int reports = 0;
  for (const auto& line : sink->Lines()) {
    EXPECT_EQ(line.text.find("not found"), std::string::npos) << line.text;
    reports += line.text.find("leads outside the content folder") != std::string::npos;
  }
  // One report for each request: neither may be dropped, and neither may be logged twice.
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace resources_test
