// The page template as the build asks a layout for it: the skeleton of the
// layout's page template, found by the project's layout manager, filled with
// the layout's blocks.
#include <gtest/gtest.h>

#include "layouts/manager/LayoutManager.h"
#include "layouts/model/Layout.h"
#include "tests/layouts/markup/MarkupProject.h"

namespace layoutBuilder {
namespace {

using markuptests::MarkupProject;
using project::PageDescriptor;

TEST(PageHtmlTest, TheSkeletonOfTheLayoutsPageTemplateIsFilled) {
  MarkupProject project;
  layoutManager::LayoutFolders folders;
  folders.installation = testing_support::ProgramPath(markuptests::Installation());
  folders.documents = testing_support::ProgramPath(project.dir.path() / "documents");
  layoutManager::LayoutManager::Attach(*project.workspace->GetBuilder(), project.workspace.get(), folders);

  const std::string top = "beginblock top\nbegincontainer bare t\nbrick logo\nendcontainer\nendblock\n";
  struct Case {
    std::string text;
    const char16_t* business;
    const char16_t* skeleton;
  };
  const Case cases[] = {
      {"@version=1\n" + top, u"", u"[library tables]"},
      {"@version=2\n" + top, u"", u"[library page]"},
      // The project's copy of a page template wins over the library's.
      {"@version=2\n@template=list\n" + top, u"", u"[project list]"},
      // A Bootstrap page template the library lacks falls back to its page.htm,
      // unless the business template brings one.
      {"@version=3\n" + top, u"", u"[library page]"},
      {"@version=3\n" + top, u"shop", u"[shop bootstrap]"},
      {"@version=2\n@template=nothing\n" + top, u"", u"[library page]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Layout layout = project.Parse(c.text);
    const CString html = layout.GetPageHtml(c.business, PageDescriptor(u"orders", 11, CString()));
    EXPECT_EQ(html, CString(c.skeleton) + u"\n\n{BEGIN container_t}\n\n\n##brick logo 2 ANY  ##\n\n\n\n{END container_t}\n\n\n");
  }
}

TEST(PageHtmlTest, WithoutAManagerOnlyABareLayoutHasAPage) {
  MarkupProject project;
  const Layout bare = project.Parse("beginblock bare\nbegincontainer bare b\nbrick logo\nendcontainer\nendblock\n");
  EXPECT_EQ(bare.GetPageHtml(CString(), PageDescriptor()),
            u"<div {$pageattrs}>\n\n{BEGIN container_b}\n\n\n##brick logo 2 ANY  ##\n\n\n\n{END container_b}\n\n</div>");
  const Layout top = project.Parse("beginblock top\nbegincontainer bare t\nbrick logo\nendcontainer\nendblock\n");
  EXPECT_EQ(top.GetPageHtml(CString(), PageDescriptor()), CString());
}

}  // namespace
}  // namespace layoutBuilder
