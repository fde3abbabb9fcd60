// Both families over one full description: every sheet equals its golden
// file (QUARNELLE_UPDATE_GOLDEN=1 rewrites them) and passes the syntax check;
// a preview writes the same files on one worker as on four.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "foundation/text/StringBuffer.h"
#include "platform/ImageSurface.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "tests/styles/builders/BuilderFixture.h"
#include "tests/styles/support/CssCheck.h"

namespace styleBuilder {
namespace {

using testing::FixtureFontSets;
using testing_support::MatchesGolden;
using testing_support::ProgramPath;
using testing_support::TempDir;

nlohmann::json Sample() {
  return nlohmann::json::parse(
      testing_support::ReadBytes(testing_support::TestDir() / "styles/builders/fixtures/descriptions/Sample.style"));
}

std::string Utf8(const CStringBuffer& buffer) { return platform::Utf16ToUtf8(buffer.View()); }

void ExpectSheet(const CStringBuffer& buffer, const std::string& golden) {
  SCOPED_TRACE(golden);
  EXPECT_EQ(csscheck::CheckCss(CString(buffer.View())), "");
  EXPECT_TRUE(MatchesGolden(Utf8(buffer), "styles/builders/fixtures/golden/" + golden));
}

TEST(StyleSheetsGoldenTest, ClassicSheetsOfTheSample) {
  const nlohmann::json root = Sample();
  TempDir dir;
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  StyleBuilder builder(root, &mainBuffer, &ieBuffer, &rtlBuffer, ProgramPath(dir.path()), u"Sample", nullptr,
                       FixtureFontSets(), 2);
  builder.Build();
  EXPECT_TRUE(builder.GetProblems().empty());
  ExpectSheet(mainBuffer, "classic/Sample.css");
  ExpectSheet(ieBuffer, "classic/SampleIE.css");
  ExpectSheet(rtlBuffer, "classic/SampleRTL.css");
  // The tab sprite holds both states of the tab, one below the other.
  platform::ImageSurface tabs = platform::ImageSurface::ReadPng(ProgramPath(dir.path() / "tab" / "sprite1.png"));
  ASSERT_TRUE(tabs.IsValid());
  EXPECT_EQ(tabs.GetWidth(), 500);
  EXPECT_EQ(tabs.GetHeight(), 44);
}

TEST(StyleSheetsGoldenTest, NewSheetsOfTheSample) {
  const nlohmann::json root = Sample();
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  StyleBuilderNew builder(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"Sample", nullptr, FixtureFontSets());
  builder.Build();
  EXPECT_TRUE(builder.GetProblems().empty());
  ExpectSheet(mainBuffer, "new/Sample.css");
  ExpectSheet(ieBuffer, "new/SampleIE.css");
  ExpectSheet(rtlBuffer, "new/SampleRTL.css");
}

TEST(StyleSheetsGoldenTest, NewPreviewAddsOnlyToWhatABuildPrints) {
  const nlohmann::json root = Sample();
  CStringBuffer buildMain, buildIe, buildRtl, previewMain, previewIe, previewRtl;
  StyleBuilderNew build(root, &buildMain, &buildIe, &buildRtl, u"Sample", nullptr, FixtureFontSets());
  build.Build();
  StyleBuilderNew preview(root, &previewMain, &previewIe, &previewRtl, u"Sample", nullptr, FixtureFontSets());
  preview.BuildPreview(false);
  EXPECT_EQ(csscheck::CheckCss(CString(previewMain.View())), "");
  EXPECT_GT(previewMain.GetLength(), buildMain.GetLength());
  EXPECT_EQ(Utf8(buildMain).find(".asbuttons.disabled"), std::string::npos);
  EXPECT_NE(Utf8(previewMain).find(".asbuttons.disabled"), std::string::npos);
  EXPECT_EQ(previewRtl.GetLength(), 0);
}

std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), folder).generic_string()] = testing_support::ReadBytes(entry.path());
    }
  }
  return files;
}

TEST(StyleSheetsGoldenTest, PreviewOnOneAndOnFourWorkersWritesIdenticalFiles) {
  const nlohmann::json root = Sample();
  std::map<std::string, std::string> reference;
  for (unsigned workers : {1u, 4u}) {
    SCOPED_TRACE(workers);
    TempDir dir;
    CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
    {
      StyleBuilder builder(root, &mainBuffer, &ieBuffer, &rtlBuffer, ProgramPath(dir.path()), u"Sample", nullptr,
                           FixtureFontSets(), workers);
      builder.BuildPreview(false);
      EXPECT_TRUE(builder.GetProblems().empty());
    }
    std::map<std::string, std::string> files = Tree(dir.path());
    for (const char* skin : {"blue", "plain", "menu", "hmenu"}) {
      EXPECT_TRUE(files.count(std::string(skin) + ".css")) << skin;
      EXPECT_TRUE(files.count(std::string(skin) + "IE.css")) << skin;
    }
    EXPECT_FALSE(files.count("grid.css"));
    for (const auto& [name, bytes] : files) {
      if (name.ends_with(".css")) {
        EXPECT_EQ(csscheck::CheckCss(std::string_view(bytes)), "") << name;
      }
    }
    if (reference.empty()) {
      reference = files;
    } else {
      EXPECT_EQ(files, reference);
    }
  }
}

}  // namespace
}  // namespace styleBuilder
