// The control handlers of a real project document: what opening and saving
// tidy, new handler names, handler lists per event, renames, storing edited
// handlers with revisions in the project's events store, and links of reset
// pages moved to the deleted links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/Workspace.h"
#include "project/events/EventCatalogue.h"
#include "project/events/EventLocation.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/VisualEditorItems.h"
#include "project/store/RevisionStore.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TestDir;

constexpr const char* kFixture = "project/items/fixtures/control_handlers.zavk";

// A project whose working folders lie in a folder of the test's own.
class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(const std::filesystem::path& folder) : m_folder(folder) {}
  AbsolutePath GetSubversionFolder() const override {
    return AbsolutePath(testing_support::ProgramPath(m_folder / "tmp" / "subversion"));
  }

 private:
  std::filesystem::path m_folder;
};

// The fixture opened as a project, so that revisions land in a real events
// store.
struct OpenedProject {
  OpenedProject() : document(testitems::LoadDocument(ReadBytes(TestDir() / kFixture))), workspace(folder.path()) {
    workspace.BuildObjectTree(document, false, false);
    builder = workspace.GetBuilder();
    // What opening a project does with its handlers.
    const int before = builder->GetControlHandlers()->GetHandlers().Count();
    builder->RemoveOrphanControlHandlers(false);
    removedOnOpening = before - builder->GetControlHandlers()->GetHandlers().Count();
  }

  std::vector<std::string> HandlerNames() {
    std::vector<std::string> names;
    auto list = builder->GetControlHandlers()->GetHandlers();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) names.push_back(ToUtf8String(it.Get()->GetName()));
    return names;
  }
  static std::vector<std::string> LinkIds(CScriptBuilder::ControlLinks links) {
    std::vector<std::string> ids;
    for (auto it = links.Begin(); it.IsValid(); it.Next()) ids.push_back(ToUtf8String(it.Get()->GetId()));
    return ids;
  }
  TableHandle Table(const char16_t* name) { return workspace.GetTables()->FindTable(name); }
  std::vector<std::string> TableLinks(const char16_t* table) { return LinkIds(Table(table).Get()->GetControlLinks()); }
  std::vector<std::string> TableDeletedLinks(const char16_t* table) {
    return LinkIds(Table(table).Get()->GetDeletedLinks());
  }
  std::vector<std::string> Snippets() {
    std::vector<std::string> ids;
    auto elements = Table(u"Board").Get()->GetDashboard().GetElements();
    for (auto it = elements.Begin(); it.IsValid(); it.Next()) {
      ids.push_back(ToUtf8String(it.Get()->GetString(CDashboardElement::Key::m_strSnippetID)));
    }
    return ids;
  }

  testing_support::TempDir folder;
  std::shared_ptr<project::ProjectDocument> document;
  FolderWorkspace workspace;
  CScriptBuilder* builder = nullptr;
  int removedOnOpening = 0;
};

using Names = std::vector<std::string>;

TEST(ControlHandlersTest, OpeningDropsOnlyUnreferencedAjaxHandlersAndLinksWithoutHandler) {
  OpenedProject project;
  EXPECT_EQ(project.removedOnOpening, 1);
  // ajax_dash lives by its dashboard element alone, ajax_deleted_link by a
  // deleted link; the other kinds stay whether linked or not.
  EXPECT_EQ(project.HandlerNames(), (Names{"ajax_linked", "ajax_dash", "ajax_deleted_link", "button1", "upper",
                                           "lower", "a_field", "snippet1"}));
  EXPECT_EQ(OpenedProject::LinkIds(project.builder->GetControlLinks()), Names{"ajax_linked"});
  // A link whose handler is no AJAX handler stays after opening.
  EXPECT_EQ(project.TableLinks(u"Orders"), (Names{"button1", "upper", "a_field"}));
  EXPECT_EQ(project.TableDeletedLinks(u"Orders"), Names{"ajax_deleted_link"});
}

TEST(ControlHandlersTest, SavingAlsoDropsLinksWhoseHandlerIsNoAjaxHandler) {
  OpenedProject project;
  testing_support::ScopedEnv env;
  env.Unset("ALTUSERNAME");
  const std::string saved = project.workspace.GetXmlText(false);
  EXPECT_TRUE(project.TableLinks(u"Orders").empty());
  EXPECT_EQ(OpenedProject::LinkIds(project.builder->GetControlLinks()), Names{"ajax_linked"});
  // The deleted links are left as they are, and the saved text says so.
  EXPECT_EQ(project.TableDeletedLinks(u"Orders"), Names{"ajax_deleted_link"});
  EXPECT_EQ(saved.find("<id>button1</id>"), std::string::npos);
  EXPECT_NE(saved.find("<id>ajax_deleted_link</id>"), std::string::npos);
  // The handlers themselves stay: only AJAX handlers go with their links.
  EXPECT_EQ(project.HandlerNames().size(), 8u);
}

TEST(ControlHandlersTest, RemovingTheLastReferenceOfAnAjaxHandlerRemovesIt) {
  OpenedProject project;
  project.builder->RenameControlHandlerReferences(u"ajax_dash", u"elsewhere");
  project.builder->RemoveOrphanControlHandlers(false);
  const Names names = project.HandlerNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "ajax_dash"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ajax_linked"), 1);
}

TEST(ControlHandlersTest, SavingRecordsTheUserNameCutAt255AndTheTablesModifiedStates) {
  OpenedProject project;
  testing_support::ScopedEnv env;
  env.Set("ALTUSERNAME", std::string(300, 'u'));
  project::SetNodeModifiedState(project.Table(u"Orders").GetNode(), project::ModifiedState::Clean);
  // Handing the document to the templates touches none of it.
  project.builder->PrepareForSave(1);
  EXPECT_TRUE(project.builder->GetAppUser().IsEmpty());
  EXPECT_EQ(project.TableLinks(u"Orders").size(), 3u);
  EXPECT_NE(project.Table(u"Orders").Get()->GetPartialBuildState(), 0);

  project.builder->PrepareForSave(2);
  EXPECT_EQ(project.builder->GetAppUser(), CString(std::u16string(255, u'u')));
  EXPECT_EQ(project.Table(u"Orders").Get()->GetPartialBuildState(), 0);
}

TEST(ControlHandlersTest, MakeGoodNameMakesAFreeNameFromAnyText) {
  struct Case {
    const char16_t* text;
    std::vector<const char16_t*> existing;  // control handlers added first
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"2nd button", {}, u"_2nd_button"},
      {u"2nd button", {u"_2nd_button"}, u"_2nd_button1"},
      {u"2nd button", {u"_2nd_button", u"_2nd_button1"}, u"_2nd_button2"},
      // An event identifier in any case is taken although no handler has it.
      {u"event_ajax", {}, u"event_ajax1"},
      {u"EVENT_BEFOREADD", {}, u"EVENT_BEFOREADD1"},
      // A handler of the application's own events takes the name too.
      {u"Existing", {}, u"Existing1"},
      {u"save-all.now", {}, u"save_all_now"},
      {u"Gr\u00fc\u00dfe", {}, u"Gr__e"},
      {u"button1", {}, u"button11"},
  };
  for (const Case& c : cases) {
    OpenedProject project;
    for (const char16_t* name : c.existing) {
      auto added = project.builder->GetControlHandlers()->GetHandlers().Add();
      added.Get()->SetName(name);
    }
    EXPECT_EQ(ToUtf8String(MakeGoodName(*project.builder, c.text)), ToUtf8String(c.expected))
        << ToUtf8String(c.text);
  }
}

TEST(ControlHandlersTest, HandlersForAnEventComeSortedByName) {
  struct Case {
    const char16_t* event;
    Names expected;
  };
  const Case cases[] = {
      // Field events only when a view or edit format links them.
      {u"EVENT_FIELD", {"a_field", "upper"}},
      {u"EVENT_AJAX", {"ajax_dash", "ajax_deleted_link", "ajax_linked"}},
      {u"EVENT_BUTTON", {"button1"}},
      {u"EVENT_MAP", {}},
  };
  OpenedProject project;
  // One list for every case: each answer replaces what the list held.
  std::vector<CScriptBuilder::HandlerIterator> handlers;
  for (const Case& c : cases) {
    project.builder->GetControlHandlersForEvent(c.event, handlers);
    Names names;
    for (auto& handler : handlers) names.push_back(ToUtf8String(handler.Get()->GetName()));
    EXPECT_EQ(names, c.expected) << ToUtf8String(c.event);
  }
}

TEST(ControlHandlersTest, RenamingReachesLinksOfEveryOwnerAndDashboardElements) {
  OpenedProject project;
  project.builder->RenameControlHandlerReferences(u"button1", u"save");
  EXPECT_EQ(project.TableLinks(u"Orders"), (Names{"save", "upper", "a_field"}));
  project.builder->RenameControlHandlerReferences(u"ajax_linked", u"refresh");
  EXPECT_EQ(OpenedProject::LinkIds(project.builder->GetControlLinks()), Names{"refresh"});
  project.builder->RenameControlHandlerReferences(u"ajax_dash", u"clock");
  EXPECT_EQ(project.Snippets(), (Names{"clock", ""}));
  // An element that shows no snippet is no reference to an empty name.
  project.builder->RenameControlHandlerReferences(u"", u"filled");
  EXPECT_EQ(project.Snippets(), (Names{"clock", ""}));
}

TEST(ControlHandlersTest, FieldLinksOfOneViewMoveToTheDeletedLinksWhole) {
  OpenedProject project;
  project.builder->MoveFieldLinksToDeleted(true);
  EXPECT_EQ(project.TableLinks(u"Orders"), (Names{"button1", "a_field"}));
  EXPECT_EQ(project.TableDeletedLinks(u"Orders"), (Names{"ajax_deleted_link", "upper"}));
  auto deleted = project.Table(u"Orders").Get()->GetDeletedLinks();
  auto moved = deleted.Begin();
  moved.Next();
  EXPECT_EQ(moved.Get()->GetPage(), u"add");
  EXPECT_EQ(moved.Get()->GetField(), u"Name");
  EXPECT_EQ(moved.Get()->Get_pageFile(), u"Orders_add.htm");
  EXPECT_TRUE(moved.Get()->IsMobile());
  EXPECT_TRUE(moved.Get()->IsBrickBased());

  project.builder->MoveFieldLinksToDeleted(false);
  EXPECT_EQ(project.TableLinks(u"Orders"), Names{"button1"});
}

// Page files named as the editors name a table's pages: the table, the page
// and ".htm"; a page of no table by its page alone.
class TablePageItem : public project::IVisualEditorItem {
 public:
  explicit TablePageItem(int type) : m_type(type) {}
  project::PageType GetPageType() const override { return m_type; }
  CString GetFileName(const CString& table, project::PageType, const CString&, const CString& pageId,
                      project::IWorkspace*) const override {
    const CString page = pageId.IsEmpty() ? project::PageTypeToKey(m_type) : pageId;
    return table.IsEmpty() ? page + u".htm" : table + u"_" + page + u".htm";
  }

 private:
  int m_type;
};

TEST(ControlHandlersTest, LinksOfOneResetPageMoveToTheDeletedLinks) {
  project::VisualEditorItems::Install({std::make_shared<TablePageItem>(11), std::make_shared<TablePageItem>(12),
                                       std::make_shared<TablePageItem>(21)});
  struct Uninstall {
    ~Uninstall() { project::VisualEditorItems::Install({}); }
  } uninstall;
  OpenedProject project;
  // Another page of the table and a page of no table leave the list page's
  // link alone.
  project.builder->MovePageLinksToDeleted(project::PageDescriptor(u"Orders", 12, u""));
  project.builder->MovePageLinksToDeleted(project::PageDescriptor(u"Missing", 11, u""));
  EXPECT_EQ(project.TableLinks(u"Orders"), (Names{"button1", "upper", "a_field"}));
  project.builder->MovePageLinksToDeleted(project::PageDescriptor(u"Orders", 11, u""));
  EXPECT_EQ(project.TableLinks(u"Orders"), (Names{"upper", "a_field"}));
  EXPECT_EQ(project.TableDeletedLinks(u"Orders"), (Names{"ajax_deleted_link", "button1"}));
  // The builder's own links are the pages of no table.
  project.builder->MovePageLinksToDeleted(project::PageDescriptor(21, u""));
  EXPECT_TRUE(OpenedProject::LinkIds(project.builder->GetControlLinks()).empty());
}

// An edited handler as the editors hand it over: an item of a document of its
// own.
struct EditedHandler {
  explicit EditedHandler(const std::string& xml) : document(testitems::LoadDocument("<list>" + xml + "</list>")) {}
  events::CEventHandler Handler() { return {document->GetDocument().child("list").child("v"), nullptr}; }
  std::shared_ptr<project::ProjectDocument> document;
};

std::string ButtonXml(const std::string& serverCode) {
  return "<v><m_strName>button1</m_strName><m_strEventID>EVENT_BUTTON</m_strEventID><sub>"
         "<v><m_strName>Client Before</m_strName><m_strEventID>EVENT_JS</m_strEventID>"
         "<m_strEventCode>params[\"txt\"] = \"Hi\";</m_strEventCode></v>"
         "<v><m_strName>Server</m_strName><m_strEventID>EVENT_SERVER</m_strEventID><m_strEventCode>" +
         serverCode +
         "</m_strEventCode></v>"
         "<v><m_strName>Client After</m_strName><m_strEventID>EVENT_JS</m_strEventID>"
         "<m_strEventCode>ctrl.setMessage(result[\"txt\"]);</m_strEventCode></v></sub></v>";
}

// The revisions the events store holds for one part of a handler on a page.
std::vector<repo::RevisionRecord> Revisions(OpenedProject& project, const char16_t* event,
                                            const project::PageDescriptor& page, const char16_t* name) {
  repo::DBStorage store(project.workspace.GetSubversionFolder());
  EXPECT_TRUE(store.Open(repo::kEventsStoreName)) << ToUtf8String(store.GetLastErrorText());
  const EventLocation location(events::CEventsArray::Get().FindById(event), page, name, false);
  std::vector<repo::RevisionRecord> revisions;
  EXPECT_TRUE(store.ListRevisions(revisions, location.GetNamedPage()));
  return revisions;
}

TEST(ControlHandlersTest, AnEditedPartGetsARevisionAndTakesThePlaceOfTheStoredHandler) {
  OpenedProject project;
  const project::PageDescriptor page(u"Orders", 11, u"");
  EditedHandler edited(ButtonXml("$result[\"txt\"] = \"new\";"));
  events::CEventHandler handler = edited.Handler();
  auto position =
      project.builder->UpdatePageEventHandlers(CScriptBuilder::HandlerIterator(), &handler, page, true);
  ASSERT_TRUE(position.IsValid());
  EXPECT_EQ(position.Get()->GetSubHandlers().Find(u"Server").Get()->GetEventCode(), u"$result[\"txt\"] = \"new\";");
  EXPECT_EQ(project.builder->GetControlHandlers()->GetHandlers().Count(), 8);

  // The unchanged parts store nothing; the changed one stores its code.
  EXPECT_TRUE(Revisions(project, u"EVENT_BUTTON", page, u"Client Before").empty());
  auto server = Revisions(project, u"EVENT_BUTTON", page, u"Server");
  ASSERT_EQ(server.size(), 1u);
  EXPECT_EQ(server[0].params[u"action"], u"t");
  EXPECT_EQ(server[0].params.count(u"stub"), 0u);
  EXPECT_TRUE(std::filesystem::exists(project.folder / "tmp" / "subversion" / "EVENTS.sqlite"));

  // Saving the same code again records nothing more.
  project.builder->UpdatePageEventHandlers(position, &handler, page, true);
  EXPECT_EQ(Revisions(project, u"EVENT_BUTTON", page, u"Server").size(), 1u);
}

TEST(ControlHandlersTest, StubCodeIsKeptOutOfTheHistoryOnlyWhenAsked) {
  struct Case {
    bool keepStub;
    size_t revisions;
  };
  const events::CMyEvent* server = events::CEventsArray::Get().FindById(u"EVENT_BUTTON")->FindPart(u"Server");
  ASSERT_NE(server, nullptr);
  for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
    OpenedProject project;
    const project::PageDescriptor page(u"Orders", 11, u"");
    EditedHandler edited(ButtonXml(ToUtf8String(server->GetStubCode(false))));
    events::CEventHandler handler = edited.Handler();
    project.builder->UpdatePageEventHandlers({}, &handler, page, c.keepStub);
    auto revisions = Revisions(project, u"EVENT_BUTTON", page, u"Server");
    ASSERT_EQ(revisions.size(), c.revisions) << c.keepStub;
    if (!revisions.empty()) {
      EXPECT_EQ(revisions[0].params[u"stub"], u"1");
    }
  }
}

TEST(ControlHandlersTest, AHandlerWithoutPartsIsComparedWholeAndANewOneIsAppended) {
  OpenedProject project;
  const project::PageDescriptor page(u"Orders", 11, u"");
  EditedHandler same("<v><m_strName>snippet1</m_strName><m_strEventID>EVENT_ONSCREEN</m_strEventID>"
                     "<m_strEventCode>echo \"old\";</m_strEventCode></v>");
  events::CEventHandler unchanged = same.Handler();
  project.builder->UpdatePageEventHandlers({}, &unchanged, page, false);
  EXPECT_TRUE(Revisions(project, u"EVENT_ONSCREEN", page, u"snippet1").empty());

  EditedHandler fresh("<v><m_strName>clock</m_strName><m_strEventID>EVENT_ONSCREEN</m_strEventID>"
                      "<m_strEventCode>echo date(\"H:i\");</m_strEventCode></v>");
  events::CEventHandler added = fresh.Handler();
  auto position = project.builder->UpdatePageEventHandlers({}, &added, page, false);
  EXPECT_EQ(position.Get()->GetName(), u"clock");
  EXPECT_EQ(project.HandlerNames().back(), "clock");
  auto revisions = Revisions(project, u"EVENT_ONSCREEN", page, u"clock");
  ASSERT_EQ(revisions.size(), 1u);

  // No handler: the position given comes back.
  auto given = project.builder->GetControlHandlers()->FindByName(u"button1");
  EXPECT_EQ(project.builder->UpdatePageEventHandlers(given, nullptr, page, false).GetNode(), given.GetNode());
}

}  // namespace
