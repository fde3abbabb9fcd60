// The project logo, one text per language, set and read through a real
// project in a temporary folder, saved, closed and opened again.
#include "project/builder/LogoAndBanner.h"

#include "project/items/ScriptBuilder.h"
#include "tests/project/road/ShopSample.h"

namespace {

using roadtest::ShopSampleTest;

class LogoTest : public ShopSampleTest {
 protected:
  ProjectLogo& Logo(project::Workspace& workspace) {
    ProjectLogo* logo = workspace.GetBuilder()->GetProjectLogo();
    EXPECT_NE(logo, nullptr);
    return *logo;
  }
  // Saves the project, closes it and opens it again from its file.
  project::Workspace& Reopen() {
    EXPECT_TRUE(holder.SaveProject(true, false, nullptr));
    EXPECT_TRUE(holder.CloseProject(false, nullptr));
    return Open();
  }
  // The project file's logo element, as saved.
  std::string SavedLogoElement() {
    std::string text = FileBytes(folder / "shop.zavk");
    size_t begin = text.find("<ProjectLogo");
    size_t end = text.find("</ProjectLogo>");
    if (begin == std::string::npos) return "(missing)";
    if (end == std::string::npos) return text.substr(begin, text.find('>', begin) + 1 - begin);
    return text.substr(begin, end + 14 - begin);
  }
};

TEST_F(LogoTest, EachLanguageKeepsItsLogoThroughSaveAndReopen) {
  project::Workspace& workspace = Open();
  ProjectLogo& logo = Logo(workspace);
  EXPECT_EQ(logo.GetLogo(CString()), CString()) << "the sample has no logo";
  EXPECT_EQ(logo.GetLogos().Count(), 0);

  // The empty name is the project's default language, English.
  logo.SetLogo(CString(), u"<img src=\"images/logo.png\" alt=\"Shop & Co\">");
  logo.SetLogo(u"french", u"<b>Boutique</b>");
  logo.SetLogo(u"ENGLISH", u"<img src=\"images/logo.png\" alt=\"Shop & Co.\">");  // the same item, any case
  EXPECT_EQ(logo.GetLogos().Count(), 2);
  EXPECT_EQ(logo.GetLogo(u"English"), CString(u"<img src=\"images/logo.png\" alt=\"Shop & Co.\">"));
  EXPECT_EQ(logo.GetLogo(u"French"), CString(u"<b>Boutique</b>"));
  EXPECT_EQ(logo.GetLogo(u"German"), CString());

  ProjectLogo& reopened = Logo(Reopen());
  EXPECT_EQ(reopened.GetLogos().Count(), 2);
  EXPECT_EQ(reopened.GetLogo(CString()), CString(u"<img src=\"images/logo.png\" alt=\"Shop & Co.\">"));
  EXPECT_EQ(reopened.GetLogo(u"FRENCH"), CString(u"<b>Boutique</b>"));
  // The language keeps the spelling it was first written with.
  EXPECT_EQ(reopened.GetLogos().Begin().Get()->GetLang(), CString(u"English"));
  EXPECT_EQ(SavedLogoElement(),
            "<ProjectLogo>\n"
            "\t\t<v>\n"
            "\t\t\t<Lang>English</Lang>\n"
            "\t\t\t<Text>&lt;img src=\"images/logo.png\" alt=\"Shop &amp; Co.\"&gt;</Text>\n"
            "\t\t</v>\n"
            "\t\t<v>\n"
            "\t\t\t<Lang>french</Lang>\n"
            "\t\t\t<Text>&lt;b&gt;Boutique&lt;/b&gt;</Text>\n"
            "\t\t</v>\n"
            "\t</ProjectLogo>");
}

TEST_F(LogoTest, ARemovedLogoIsGoneFromTheFileAndCanBeSetAgain) {
  project::Workspace& workspace = Open();
  Logo(workspace).SetLogo(u"English", u"first");
  Logo(workspace).SetLogo(u"French", u"premier");
  {
    ProjectLogo::Logos logos = Logo(Reopen()).GetLogos();
    ProjectLogo::Logos::Iterator english = logos.Find(u"english");
    ASSERT_TRUE(english.IsValid());
    logos.Erase(english);
  }
  ProjectLogo& logo = Logo(*holder.GetWorkspace());
  EXPECT_EQ(logo.GetLogo(u"English"), CString());
  EXPECT_EQ(logo.GetLogo(u"French"), CString(u"premier"));

  ProjectLogo& reopened = Logo(Reopen());
  EXPECT_EQ(reopened.GetLogos().Count(), 1);
  EXPECT_EQ(reopened.GetLogo(CString()), CString());
  EXPECT_EQ(SavedLogoElement().find("English"), std::string::npos);
  // Set again after the removal: a new item, found by the list's key.
  reopened.SetLogo(u"English", u"second");
  EXPECT_EQ(reopened.GetLogos().Count(), 2);
  EXPECT_EQ(reopened.GetLogo(u"english"), CString(u"second"));
  EXPECT_EQ(Logo(Reopen()).GetLogo(CString()), CString(u"second"));
}

TEST_F(LogoTest, RemovingTheLastLogoLeavesAnEmptyElementAsInANewProject) {
  std::string original = SavedLogoElement();
  EXPECT_EQ(original, "<ProjectLogo />");
  project::Workspace& workspace = Open();
  Logo(workspace).SetLogo(CString(), u"logo");
  ProjectLogo::Logos logos = Logo(Reopen()).GetLogos();
  ProjectLogo::Logos::Iterator only = logos.Begin();
  ASSERT_TRUE(only.IsValid());
  logos.Erase(only);
  Reopen();
  EXPECT_EQ(SavedLogoElement(), original);
}

}  // namespace
