// The template processor's bricks answered from a brick catalogue: its
// template file, named files, default parameters and table flag, the page
// that picks among descriptions, and the document services' answer for a
// brick the catalogue does not know.
#include <gtest/gtest.h>

#include "templating/CatalogueTemplateServices.h"
#include "templating/ScriptProc.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

class CatalogueTemplateServicesTest : public templatetests::ProcessorTest {
 public:
  void SetUp() override {
    catalogue = std::make_unique<bricks::BrickManager>(
        &project.workspace, testing_support::ProgramPath(testing_support::TestDir() / "templating/fixtures/catalogue"));
    services = std::make_shared<CatalogueTemplateServices>(&project.workspace, CString(), catalogue.get());
    MakeProcessor(services);
  }
  CString ExpandForPage(const CString& text, const PageDescriptor& page) {
    ScriptContext request(PageLayoutHandle(), u"t.htm", 2, Key(CString()), page, false);
    request.SetText(text);
    proc->Run(request);
    return request.GetResult();
  }

  std::unique_ptr<bricks::BrickManager> catalogue;
  std::shared_ptr<CatalogueTemplateServices> services;
};

TEST_F(CatalogueTemplateServicesTest, ABrickOfTheCatalogueBringsItsFilesAndDefaults) {
  EXPECT_EQ(Expand(u"##set @color = \"red\"####brick card 0 VERTICAL##|##@color##", u"orders"),
            CString(u"[card green row orders]|red"))
      << "the catalogue's variable while the brick runs, the page's own afterwards";
  EXPECT_EQ(Expand(u"##brick card 0 VERTICAL rowfile=side_any.htm##", u"orders"),
            CString(u"[card green side anywhere orders]"))
      << "a parameter of the page wins over the catalogue's default file";

  const BrickDescriptor card = services->MakeBrick(nullptr, PageDescriptor(), 0, 0, u"card");
  EXPECT_TRUE(card.tableFlag);
  EXPECT_EQ(card.namedFiles, (std::map<CString, CString>{{u"rowfile", u"card_row.htm"}}));
  EXPECT_EQ(card.filePath, (catalogue->GetLibraryBricksFolder() + RelativePath(u"card.htm")).GetText());
  ASSERT_TRUE(card.layout);
  EXPECT_TRUE(card.layout->businessTemplate.IsEmpty());
}

TEST_F(CatalogueTemplateServicesTest, ThePageChoosesAmongDescriptions) {
  EXPECT_EQ(ExpandForPage(u"##brick side 0 VERTICAL##", PageDescriptor(u"orders", 11, CString(), CString())),
            CString(u"side for lists"));
  EXPECT_EQ(ExpandForPage(u"##brick side 0 VERTICAL##", PageDescriptor(u"orders", 12, CString(), CString())),
            CString(u"side anywhere"));
}

TEST_F(CatalogueTemplateServicesTest, OtherBricksAreAnsweredAsBefore) {
  const CString grid = Expand(u"##brick grid 0 VERTICAL table=\"customers\" rowfile=grid_row.htm##");
  EXPECT_NE(grid.Find(u"data-table=\"customers\""), -1) << ToUtf8String(grid);
  EXPECT_EQ(ErrorOf(u"##brick nothing 0 VERTICAL##"), CString(u"t.htm(1) - Include: unknown file nothing"));

  DocumentTemplateServices document(&project.workspace, CString());
  EXPECT_EQ(services->FindBrickFile(u"grid_row.htm", nullptr), document.FindBrickFile(u"grid_row.htm", nullptr));
  EXPECT_FALSE(services->FindBrickFile(u"grid_row.htm", nullptr).IsEmpty());
  EXPECT_EQ(services->FindBrickFile(u"card_row.htm", nullptr),
            (catalogue->GetLibraryBricksFolder() + RelativePath(u"card_row.htm")).GetText());
  EXPECT_TRUE(services->FindBrickFile(u"none.htm", nullptr).IsEmpty());

  CatalogueTemplateServices without(&project.workspace, CString(), nullptr);
  EXPECT_EQ(without.MakeBrick(nullptr, PageDescriptor(), 0, 0, u"grid").filePath,
            document.MakeBrick(nullptr, PageDescriptor(), 0, 0, u"grid").filePath);
}

}  // namespace
