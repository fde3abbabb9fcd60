// Files that are no project, or no ordinary file, offered as the project: the
// reason shown, nothing made beside them, and no wait or blow-up on the way;
// the checksum of deep documents; junk in the connection list; read-only
// project files; the leftovers of cut-off saves.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <future>

#include "platform/FileSystem.h"
#include "project/ProjectDocument.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/tables/TableInfo.h"
#include "tests/project/road/ShopSample.h"
#include "tests/support/Growth.h"

namespace {

using roadtest::ShopSampleTest;
namespace fs = std::filesystem;

// Every entry below the folder, hidden ones included, with its kind and size.
std::vector<std::string> Tree(const fs::path& folder) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string line = fs::relative(entry.path(), folder).string();
    fs::file_status status = entry.symlink_status();
    if (fs::is_directory(status)) {
      line += "/";
    } else if (fs::is_regular_file(status)) {
      line += " " + std::to_string(fs::file_size(entry.path()));
    }
    entries.push_back(line);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A project in a known language whose one element nests `depth` levels below
// the root.
std::string Nested(int depth) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\">"
      "<m_strDefaultLanguage>English</m_strDefaultLanguage><m_arrLanguages><v>English</v></m_arrLanguages>";
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text + "</project>\n";
}

std::string RandomBytes(size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

std::uint32_t ZlibCrc(const std::string& text) {
  return static_cast<std::uint32_t>(
      ::crc32(::crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

struct BadFile {
  const char* name;
  std::function<void(const fs::path& file, const std::string& sample)> make;
  const char* shown;    // a part of the message
  bool namesThePath;    // the message names the file as the user writes it
};

TEST_F(ShopSampleTest, ARefusedFileLeavesItsFolderAsItWasAndSaysWhy) {
  const std::vector<BadFile> cases = {
      {"empty", [](const fs::path& f, const std::string&) { testing_support::WriteBytes(f, ""); },
       "Project file corrupted.", false},
      {"random bytes", [](const fs::path& f, const std::string&) { testing_support::WriteBytes(f, RandomBytes(4096)); },
       "Project file corrupted.", false},
      {"truncated",
       [](const fs::path& f, const std::string& sample) {
         testing_support::WriteBytes(f, sample.substr(0, sample.size() / 2));
       },
       "Project file corrupted.", false},
      {"another root",
       [](const fs::path& f, const std::string&) {
         testing_support::WriteBytes(f, "<?xml version=\"1.0\"?>\n<database version=\"10.3\"><tables/></database>\n");
       },
       "is not a project file.", true},
      {"no element at all",
       [](const fs::path& f, const std::string&) { testing_support::WriteBytes(f, "<?xml version=\"1.0\"?>\n"); },
       "Project file corrupted.", false},
      {"the null device", [](const fs::path& f, const std::string&) { fs::create_symlink("/dev/null", f); },
       "is not an ordinary file", true},
      {"a folder", [](const fs::path& f, const std::string&) { fs::create_directory(f); }, "is a folder, not a project file.",
       true},
      {"nested too deep",
       [](const fs::path& f, const std::string&) { testing_support::WriteBytes(f, Nested(project::kMaxProjectDepth)); },
       "nested more than 256 levels deep", true},
      {"missing", [](const fs::path&, const std::string&) {}, "does not exist", true},
  };
  const std::string sample = FileBytes(folder / "shop.zavk");
  for (const BadFile& bad : cases) {
    SCOPED_TRACE(bad.name);
    testing_support::TempDir dir;
    fs::path file = dir.path() / "p.zavk";
    bad.make(file, sample);
    std::vector<std::string> before = Tree(dir.path());
    size_t shown = boxes.CallCount();
    project::WorkspaceHolder opener;
    EXPECT_FALSE(opener.OpenProject(In(file), false, true, nullptr));
    EXPECT_FALSE(opener.IsProjectOpen());
    EXPECT_EQ(Tree(dir.path()), before) << "nothing is made beside a refused file";
    ASSERT_EQ(boxes.CallCount(), shown + 1) << "the refusal is said once";
    const platform::MessageBoxCall call = boxes.Calls().back();
    EXPECT_NE(call.text.Find(FromUtf8String(bad.shown)), -1) << ToUtf8String(call.text);
    EXPECT_EQ(call.text.Find(u"language"), -1) << "no project, so no language was missing";
    if (bad.namesThePath) {
      EXPECT_NE(call.text.Find(FromUtf8String(file.string())), -1) << "the path as the user writes it";
    }
  }
}

TEST_F(ShopSampleTest, APipeGivenAsTheProjectIsRefusedAtOnce) {
  fs::path fifo = temp.path() / "pipe" / "p.zavk";
  fs::create_directories(fifo.parent_path());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> before = Tree(fifo.parent_path());
  project::WorkspaceHolder opener;
  std::future<bool> opened =
      std::async(std::launch::async, [&] { return opener.OpenProject(In(fifo), false, true, nullptr); });
  if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the reader waits on the pipe for a writer";
    // Lets the waiting reader go, as often as it opens the pipe again: a
    // writer comes and leaves at once.
    while (opened.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
      int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
  }
  EXPECT_FALSE(opened.get());
  EXPECT_EQ(Tree(fifo.parent_path()), before);
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            FromUtf8String(fifo.string()) +
                u" is not an ordinary file (it is a pipe, a device or a socket) and cannot be opened as a project.");
}

TEST_F(ShopSampleTest, RefusingADeepFileTakesTimeInProportionToItsDepth) {
  // A file nested far beyond any project is refused after one walk over its
  // elements: no indented copy of it (whose length grows with the square of
  // the depth) is ever made.
  testing_support::TempDir dir;
  int file = 0;
  auto step = [&](int depth) -> std::function<void()> {
    fs::path path = dir.path() / ("deep" + std::to_string(++file)) / "p.zavk";
    // With its page store: nothing but the depth stands in its way.
    fs::create_directories(path.parent_path() / "subversion");
    fs::copy_file(folder / "subversion/PAGES.sqlite", path.parent_path() / "subversion/PAGES.sqlite");
    testing_support::WriteBytes(path, Nested(depth));
    return [this, path] {
      project::WorkspaceHolder opener;
      EXPECT_FALSE(opener.OpenProject(In(path), false, true, nullptr));
    };
  };
  EXPECT_TRUE(testing_support::GrowsLinearly(step, 20000));

  // The depth of the reported file (200,000 levels, 1.4 MB) is refused too.
  fs::path path = dir.path() / "reported" / "p.zavk";
  fs::create_directories(path.parent_path());
  testing_support::WriteBytes(path, Nested(200000));
  project::WorkspaceHolder opener;
  EXPECT_FALSE(opener.OpenProject(In(path), false, true, nullptr));
  EXPECT_NE(boxes.Calls().back().text.Find(u"nested more than 256 levels deep"), -1);
}

TEST(ProjectDepthTest, TheDeepestElementDecides) {
  struct Case {
    const char* xml;
    int limit;
    bool deeper;
  };
  const Case cases[] = {
      {"<a/>", 1, false},
      {"<a><b/></a>", 1, true},
      {"<a><b/></a>", 2, false},
      // The deep element comes after a long shallow run and after a climb.
      {"<a><b/><b/><b><c/></b><b/><b><c><d><e/></d></c></b></a>", 4, true},
      {"<a><b/><b/><b><c/></b><b/><b><c><d><e/></d></c></b></a>", 5, false},
      // Texts lie below their element but are no level of their own.
      {"<a>t<b>u</b>v</a>", 2, false},
      {"<a>t<b>u</b>v</a>", 1, true},
  };
  for (const Case& c : cases) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.xml));
    EXPECT_EQ(project::IsNestedDeeperThan(document, c.limit), c.deeper) << c.xml << " limit " << c.limit;
    EXPECT_EQ(project::IsNestedDeeperThan(document.first_child(), c.limit), c.deeper) << c.xml;
  }
}

TEST_F(ShopSampleTest, TheSavedChecksumIsThatOfTheFileAlsoAtTheDeepestAcceptedLevel) {
  // A project that nests its own data as deep as any project may: opened,
  // its checksum is the one of the text a save writes, byte for byte.
  std::string text = FileBytes(folder / "shop.zavk");
  std::string deep = "\t<m_extra>";
  for (int i = 2; i < project::kMaxProjectDepth; ++i) deep += "<a>";
  deep += "x";
  for (int i = 2; i < project::kMaxProjectDepth; ++i) deep += "</a>";
  deep += "</m_extra>\n";
  text.insert(text.rfind("</project>"), deep);
  testing_support::WriteBytes(folder / "shop.zavk", text);
  project::Workspace& workspace = Open();
  ASSERT_EQ(boxes.CallCount(), 0u);
  std::string printed = workspace.GetXmlText(false);
  EXPECT_NE(printed.find(std::string(project::kMaxProjectDepth - 1, '\t') + "<a>x</a>"), std::string::npos);
  EXPECT_EQ(workspace.GetSavedChecksum(), ZlibCrc(printed));
  EXPECT_EQ(project::ProjectTextChecksum(workspace.GetDocument()), ZlibCrc(printed));
  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_TRUE(FileBytes(folder / "shop.zavk") == printed);
  EXPECT_TRUE(holder.CloseProject(true, nullptr));
  EXPECT_EQ(boxes.CallCount(), 0u) << "unchanged since the save: nothing to ask";

  // The compact form of internal copies parses to the same document.
  pugi::xml_document copy;
  std::string compact = project::PrintCompactText(workspace.GetDocument());
  EXPECT_LT(compact.size(), printed.size() - 30000) << "no indentation";
  ASSERT_TRUE(copy.load_string(compact.c_str(), project::kProjectParseOptions));
  EXPECT_TRUE(project::PrintProjectText(copy) == printed);
}

TEST_F(ShopSampleTest, JunkInTheConnectionListIsSkippedWithOneWarning) {
  std::string text = FileBytes(folder / "shop.zavk");
  size_t end = text.find("</m_arrConnections>");
  ASSERT_NE(end, std::string::npos);
  text.insert(end, "\t<v/>\n\t\t<v>junk</v>\n\t\t<other><m_strID>zz</m_strID></other>\n\t\t<v><m_strName>n</m_strName></v>\n\t");
  testing_support::WriteBytes(folder / "shop.zavk", text);

  project::Workspace& workspace = Open();
  EXPECT_EQ(workspace.GetConnectionManager()->ListConnectionIds(), std::vector<CString>{u"conn1"});
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            CString(u"The project's list of database connections holds 4 entries that are not connections. "
                    u"They were skipped."));
  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_EQ(FileBytes(folder / "shop.zavk").find("<m_strName>n</m_strName>"), std::string::npos);

  project::WorkspaceHolder again;
  EXPECT_TRUE(again.OpenProject(ProjectFile(), false, true, nullptr));
  EXPECT_EQ(boxes.CallCount(), 1u) << "a clean list warns of nothing";
}

TEST_F(ShopSampleTest, AReadOnlyProjectFileIsReplacedOnlyWhenTheUserSaysSo) {
  Open();
  const std::string original = FileBytes(folder / "shop.zavk");
  holder.GetWorkspace()->GetTables()->GetTables().Find(u"orders").Get()->SetShortTableName(u"purchases");
  fs::permissions(folder / "shop.zavk", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  // No answer given: the box's default, as a run without a screen takes it.
  EXPECT_FALSE(holder.SaveProject(true, false, nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, FromUtf8String((folder / "shop.zavk").string()) +
                                       u" is read-only.\r\n\r\nDo you want to replace it anyway?");
  EXPECT_EQ(platform::DefaultButtonOf(boxes.Calls()[0].type), IDNO) << "the safe answer is the default";
  EXPECT_TRUE(FileBytes(folder / "shop.zavk") == original);
  EXPECT_EQ(fs::status(folder / "shop.zavk").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  boxes.Answer(IDYES);
  EXPECT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_NE(FileBytes(folder / "shop.zavk").find("purchases"), std::string::npos);
}

TEST_F(ShopSampleTest, OpeningRemovesOnlyTheProgramsOwnStaleTemporaries) {
  fs::create_directories(folder / "tmp/subversion");
  const std::vector<fs::path> stale = {
      folder / ".shop.zavk.Ab12Cd",                  // a project save cut off
      folder / ".other.zavk.x9Y8z7",                 // a save of the project under its former name
      folder / "subversion/.pagesQ1w2E3.tmp",        // a page-store copy cut off
      folder / "subversion/.pagesQ1w2E3.tmp-journal",
      folder / "tmp/subversion/.PAGES.sqlite.k3J4l5",  // a working copy cut off
  };
  const std::vector<fs::path> kept = {
      folder / ".shop.zavk.bak",                // no random part
      folder / ".shop.zavk.Ab12C",              // five characters
      folder / "shop.zavk.Ab12Cd",              // not hidden
      folder / ".notes.txt.Ab12Cd",             // another file's name
      folder / "subversion/.pagesQ1w2E3.txt",
      folder / "subversion/.shop.zavk.Ab12Cd",  // project names count in the project folder only
  };
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const fs::path& path : stale) {
    testing_support::WriteBytes(path, "<project><m_strPassword>secret</m_strPassword>");
    fs::last_write_time(path, old);
  }
  for (const fs::path& path : kept) {
    testing_support::WriteBytes(path, "user's");
    fs::last_write_time(path, old);
  }
  // Written after this run started: one of its own writes may be under way.
  const fs::path recent = folder / ".shop.zavk.Zz99Yy";
  testing_support::WriteBytes(recent, "in flight");
  fs::last_write_time(recent, fs::file_time_type::clock::now() + std::chrono::hours(1));

  Open();
  for (const fs::path& path : stale) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_EQ(FileBytes(path), "user's") << path;
  EXPECT_TRUE(fs::exists(recent));
}

}  // namespace
