// The control handlers of the project's pages and the links that place them:
// naming new handlers, storing edited ones with a revision of their code, and
// keeping handlers and links consistent when pages are reset and on saving.
#include <algorithm>
#include <map>
#include <set>

#include "project/ProjectDocument.h"
#include "project/events/EventCatalogue.h"
#include "project/events/EventLocation.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/RevisionStore.h"
#include "project/tables/Dashboard.h"
#include "project/tables/Field.h"
#include "project/tables/FieldFormats.h"

namespace {

using Links = CScriptBuilder::ControlLinks;

constexpr char16_t kFieldEvent[] = u"EVENT_FIELD";
// The kind of change the build engine's revisions carry ("t").
constexpr int kBuilderRevisionAction = 5;

// An owner of control links: the builder or one table, by its element.
struct LinkOwner {
  pugi::xml_node element;
  const PropertyName& links;
  const PropertyName& deleted;
};

// The builder first, then the tables in storage order.
std::vector<LinkOwner> LinkOwners(CScriptBuilder& builder) {
  std::vector<LinkOwner> owners{{builder.GetNodeAddress(), CScriptBuilder::Key::m_controlLinks,
                                 CScriptBuilder::Key::m_deletedLinks}};
  if (CBuilderStorage* tables = builder.GetTables()) {
    CBuilderStorage::Tables list = tables->GetTables();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      owners.push_back({it.GetNode(), TableInfo::Key::m_controlLinks, TableInfo::Key::m_deletedLinks});
    }
  }
  return owners;
}

// A list as it stands: walking or pruning a list must not add an empty one
// to a project that has none.
Links ExistingList(pugi::xml_node owner, const PropertyName& name, project::IWorkspace* workspace) {
  return Links(project::FindChildElement(owner, name), workspace);
}

// The dashboard elements of every table that has a dashboard.
template <class Visit>
void ForEachDashboardElement(CScriptBuilder& builder, Visit visit) {
  CBuilderStorage* tables = builder.GetTables();
  if (!tables) return;
  CBuilderStorage::Tables list = tables->GetTables();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    pugi::xml_node element = project::FindChildElement(it.GetNode(), TableInfo::Key::m_pDashboard);
    if (!element) continue;
    CDashboard dashboard(element, builder.GetIWorkspace());
    auto elements = dashboard.GetElements();
    for (auto item = elements.Begin(); item.IsValid(); item.Next()) visit(*item.Get());
  }
}

// Moves the links the predicate picks from the owner's links to its
// deleted links, every property copied.
template <class Picks>
void MoveLinksToDeleted(const LinkOwner& owner, project::IWorkspace* workspace, Picks picks) {
  Links links = ExistingList(owner.element, owner.links, workspace);
  for (auto it = links.Begin(); it.IsValid();) {
    if (!picks(*it.Get())) {
      it.Next();
      continue;
    }
    Links deleted(owner.element, owner.deleted, workspace);
    auto copy = deleted.Add();
    copy.Get()->CopyPropertiesFrom(it.GetNode(), false);
    it = links.Erase(it);
  }
}

bool IsAsciiLetterOrDigit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The file name at the end of a path in either separator form.
CString FileNamePart(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

}  // namespace

bool CScriptBuilder::IsHandlerLinked(const ControlLinks& links, const CString& name) {
  for (auto it = links.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->GetId() == name) return true;
  }
  return false;
}

bool CScriptBuilder::IsHandlerBefore(const events::CEventHandler& a, const events::CEventHandler& b) {
  return a.GetName() < b.GetName();
}

bool CScriptBuilder::IsSameHandler(const events::CEventHandler& a, const events::CEventHandler& b) {
  return a.GetName() == b.GetName();
}

void CScriptBuilder::RemoveOrphanControlHandlers(bool checkEventKinds) {
  events::CHandlerArray* handlers = GetControlHandlers();
  if (!handlers) return;
  project::IWorkspace* workspace = GetIWorkspace();
  const std::vector<LinkOwner> owners = LinkOwners(*this);

  // Every name something still refers to, read once rather than once per
  // handler.
  std::set<CString> referenced;
  for (const LinkOwner& owner : owners) {
    for (const PropertyName* list : {&owner.links, &owner.deleted}) {
      Links links = ExistingList(owner.element, *list, workspace);
      for (auto it = links.Begin(); it.IsValid(); it.Next()) referenced.insert(it.Get()->GetId());
    }
  }
  ForEachDashboardElement(*this, [&](CDashboardElement& element) {
    referenced.insert(element.GetString(CDashboardElement::Key::m_strSnippetID));
  });

  std::map<CString, CString> eventOfHandler;
  auto list = handlers->GetHandlers();
  for (auto it = list.Begin(); it.IsValid();) {
    const CString name = it.Get()->GetName();
    const CString eventId = it.Get()->GetEventID();
    if (events::IsAjaxEvent(eventId) && referenced.count(name) == 0) {
      it = list.Erase(it);
      continue;
    }
    eventOfHandler.emplace(name, eventId);
    it.Next();
  }

  for (const LinkOwner& owner : owners) {
    Links links = ExistingList(owner.element, owner.links, workspace);
    for (auto it = links.Begin(); it.IsValid();) {
      auto handler = eventOfHandler.find(it.Get()->GetId());
      const bool orphan = handler == eventOfHandler.end() || (checkEventKinds && !events::IsAjaxEvent(handler->second));
      if (orphan) {
        it = links.Erase(it);
      } else {
        it.Next();
      }
    }
  }
}

void CScriptBuilder::RenameControlHandlerReferences(const CString& oldName, const CString& newName) {
  project::IWorkspace* workspace = GetIWorkspace();
  for (const LinkOwner& owner : LinkOwners(*this)) {
    Links links = ExistingList(owner.element, owner.links, workspace);
    for (auto it = links.Begin(); it.IsValid(); it.Next()) {
      if (it.Get()->GetId() == oldName) it.Get()->SetId(newName);
    }
  }
  // An element that shows no snippet keeps its empty reference even when
  // the old name is empty.
  ForEachDashboardElement(*this, [&](CDashboardElement& element) {
    const CString snippet = element.GetString(CDashboardElement::Key::m_strSnippetID);
    if (!snippet.IsEmpty() && snippet == oldName) element.SetString(CDashboardElement::Key::m_strSnippetID, newName);
  });
}

void CScriptBuilder::GetControlHandlersForEvent(const CString& eventId, std::vector<HandlerIterator>& result) {
  result.clear();
  events::CHandlerArray* handlers = GetControlHandlers();
  if (!handlers) return;
  if (eventId == kFieldEvent) {
    std::set<CString> linked;
    auto collect = [&linked](auto& formats) {
      for (auto format = formats.Begin(); format.IsValid(); format.Next()) {
        auto links = format.Get()->GetFieldEventLinks();
        for (auto link = links.Begin(); link.IsValid(); link.Next()) linked.insert(link.Get()->GetHandlerID());
      }
    };
    if (CBuilderStorage* tables = GetTables()) {
      CBuilderStorage::Tables list = tables->GetTables();
      for (auto table = list.Begin(); table.IsValid(); table.Next()) {
        auto fields = table.Get()->GetFields();
        for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
          auto viewFormats = field.Get()->GetViewFormats();
          collect(viewFormats);
          auto editFormats = field.Get()->GetEditFormats();
          collect(editFormats);
        }
      }
    }
    for (const CString& name : linked) {
      HandlerIterator handler = handlers->Find(kFieldEvent, name);
      if (handler.IsValid()) result.push_back(std::move(handler));
    }
  } else {
    auto list = handlers->GetHandlers();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      if (it.Get()->GetEventID() == eventId) result.emplace_back(it.GetNode(), GetIWorkspace());
    }
  }
  std::vector<size_t> order(result.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&result](size_t a, size_t b) { return IsHandlerBefore(*result[a].Get(), *result[b].Get()); });
  std::vector<HandlerIterator> sorted;
  sorted.reserve(result.size());
  for (size_t i : order) sorted.emplace_back(result[i].GetNode(), GetIWorkspace());
  result = std::move(sorted);
}

CScriptBuilder::HandlerIterator CScriptBuilder::UpdatePageEventHandlers(HandlerIterator result,
                                                                        const events::CEventHandler* handler,
                                                                        const project::PageDescriptor& page,
                                                                        bool keepStub) {
  events::CHandlerArray* handlers = GetControlHandlers();
  if (!handler || !handlers) return result;
  project::IWorkspace* workspace = GetIWorkspace();
  HandlerIterator stored = handlers->FindByName(handler->GetName());
  const events::CMyEvent* event = events::CEventsArray::Get().FindById(handler->GetEventID());

  // One changed code: a revision under the page of its location, marked
  // when the code says nothing the event did not already say. A handler of
  // an event the catalogue does not know has no location to keep it under.
  auto record = [&](const CString& code, const CString& locationName, const events::CMyEvent* stubEvent) {
    if (!event) return;
    CString trimmed = code;
    trimmed.Trim();
    const bool isStub = stubEvent->IsStubCode(code);
    if (keepStub && isStub) return;
    const EventLocation location(event, page.GetTableName(), page.GetTabId(), page.GetEffectiveType(), locationName,
                                 false);
    repo::RevisionParams extra;
    if (trimmed.IsEmpty() || isStub) extra[u"stub"] = u"1";
    CString error;
    // The revision is history only: a store that cannot be written costs the
    // history, never the edit itself.
    repo::StoreEventVersion(GetSubversionFolder(), kBuilderRevisionAction, location.GetNamedPage(), code, extra,
                            error);
  };

  // The sub-items are read through a view of their own: the edited handler
  // is the caller's and stays as it is.
  events::CEventHandler edited(handler->GetNodeAddress(), workspace);
  auto subItems = edited.GetSubHandlers();
  if (!subItems.IsEmpty()) {
    for (auto sub = subItems.Begin(); sub.IsValid(); sub.Next()) {
      const CString subName = sub.Get()->GetName();
      const CString code = sub.Get()->GetEventCode();
      if (stored.IsValid()) {
        auto storedSub = stored.Get()->GetSubHandlers().Find(subName);
        if (storedSub.IsValid() && storedSub.Get()->GetEventCode() == code) continue;
      }
      const events::CMyEvent* part = event ? event->FindPart(subName) : nullptr;
      record(code, subName, part ? part : event);
    }
  } else if (!stored.IsValid() || stored.Get()->GetEventCode() != handler->GetEventCode()) {
    record(handler->GetEventCode(), handler->GetName(), event);
  }

  if (!stored.IsValid()) stored = handlers->GetHandlers().Add();
  if (stored.GetNode() != handler->GetNodeAddress()) stored.Get()->CopyPropertiesFrom(handler->GetNodeAddress(), false);
  return HandlerIterator(stored.GetNode(), workspace);
}

void CScriptBuilder::MoveFieldLinksToDeleted(bool mobile) {
  for (const LinkOwner& owner : LinkOwners(*this)) {
    MoveLinksToDeleted(owner, GetIWorkspace(), [mobile](events::ControlHandlerDescriptor& link) {
      return link.IsMobile() == mobile && !link.GetField().IsEmpty();
    });
  }
}

void CScriptBuilder::MovePageLinksToDeleted(const project::PageDescriptor& page) {
  std::vector<LinkOwner> owners = LinkOwners(*this);
  LinkOwner* owner = &owners.front();
  if (!page.GetTableName().IsEmpty()) {
    CBuilderStorage* tables = GetTables();
    CBuilderStorage::Tables::Iterator table = tables ? tables->FindTable(page.GetTableName()) : CBuilderStorage::Tables::Iterator();
    if (!table.IsValid()) return;
    owner = nullptr;
    for (LinkOwner& candidate : owners) {
      if (candidate.element == table.GetNode()) owner = &candidate;
    }
    if (!owner) return;
  }
  const CString pageName = page.GetPageName();
  const CString templateFile = FileNamePart(page.GetTemplateFile(GetIWorkspace()).GetText());
  MoveLinksToDeleted(*owner, GetIWorkspace(), [&](events::ControlHandlerDescriptor& link) {
    if (link.GetPage() != pageName) return false;
    // A tab's links carry its tab; the page's own links carry none.
    if (link.GetTabId() != page.GetTabId()) return false;
    // Older links name no page file; they lie on the page of their name.
    const CString linkFile = FileNamePart(link.Get_pageFile());
    return linkFile.IsEmpty() || linkFile.CompareNoCase(templateFile) == 0;
  });
}

CString MakeGoodName(CScriptBuilder& builder, const CString& text) {
  CString base = text;
  if (!base.IsEmpty() && base[0] >= u'0' && base[0] <= u'9') base = CString(u"_") + base;
  for (int i = 0; i < base.GetLength(); ++i) {
    if (!IsAsciiLetterOrDigit(base[i])) base.SetAt(i, u'_');
  }
  const events::CEventsArray& catalogue = events::CEventsArray::Get();
  auto taken = [&](const CString& candidate) {
    for (int i = 0; i < catalogue.GetCount(); ++i) {
      if (catalogue.GetAt(i)->GetId().CompareNoCase(candidate) == 0) return true;
    }
    for (events::CHandlerArray* handlers : {builder.GetEventHandlers(), builder.GetControlHandlers()}) {
      if (handlers && handlers->FindByName(candidate).IsValid()) return true;
    }
    return false;
  };
  CString candidate = base;
  for (int counter = 1; taken(candidate); ++counter) candidate = FormatString(u"%s%d", base.GetString(), counter);
  return candidate;
}
