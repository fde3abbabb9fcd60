// The event catalogue: which events exist, their parts, the AJAX test and
// when code is still an event's stub.
#include <gtest/gtest.h>

#include "project/events/EventCatalogue.h"
#include "project/events/EventLocation.h"

namespace {

using events::CEventsArray;

TEST(EventCatalogueTest, HoldsEveryEventThatTakesAHandler) {
  const CEventsArray& catalogue = CEventsArray::Get();
  EXPECT_EQ(catalogue.GetCount(), 92);
  EXPECT_EQ(catalogue.GetAt(0)->GetId(), u"EVENT_BEFOREPROCESS_LOGIN");
  EXPECT_EQ(catalogue.GetAt(91)->GetId(), u"EVENT_BEFORE_AUDIT_LOG");
  EXPECT_EQ(catalogue.GetAt(92), nullptr);
  EXPECT_EQ(catalogue.FindById(u"EVENT_BEFORE_CONNECT"), nullptr);
  // Parts are no events of their own, and identifiers are exact.
  EXPECT_EQ(catalogue.FindById(u"EVENT_SERVER"), nullptr);
  EXPECT_EQ(catalogue.FindById(u"event_ajax"), nullptr);
}

TEST(EventCatalogueTest, ButtonLikeEventsHaveThreePartsFoundByExactName) {
  for (const char16_t* id : {u"EVENT_BUTTON", u"EVENT_AJAX", u"EVENT_FIELD"}) {
    const events::CMyEvent* event = CEventsArray::Get().FindById(id);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->HasParts());
    EXPECT_TRUE(event->IsControl());
    ASSERT_NE(event->FindPart(u"Server"), nullptr);
    EXPECT_EQ(event->FindPart(u"Server")->GetId(), u"EVENT_SERVER");
    EXPECT_EQ(event->FindPart(u"Client Before")->GetId(), u"EVENT_JS");
    EXPECT_EQ(event->FindPart(u"server"), nullptr);
  }
  EXPECT_FALSE(CEventsArray::Get().FindById(u"EVENT_BEFOREADD")->HasParts());
}

TEST(EventCatalogueTest, OnlyTheAjaxSnippetIsAnAjaxEvent) {
  const std::pair<const char16_t*, bool> cases[] = {
      {u"EVENT_AJAX", true}, {u"event_ajax", false}, {u"EVENT_AJAX ", false},
      {u"EVENT_BUTTON", false}, {u"", false},
  };
  for (const auto& [id, ajax] : cases) EXPECT_EQ(events::IsAjaxEvent(id), ajax) << ToUtf8String(id);
}

TEST(EventCatalogueTest, StubCodeIsTheStartingCodeInEitherFormWhateverTheBlanksAround) {
  struct Case {
    const char16_t* event;
    CString code;
    bool stub;
  };
  const events::CMyEvent* add = CEventsArray::Get().FindById(u"EVENT_BEFOREADD");
  const events::CMyEvent* list = CEventsArray::Get().FindById(u"EVENT_BEFOREPROCESS_LIST");
  const Case cases[] = {
      {u"EVENT_BEFOREADD", u"  \r\n return true;\r\n\t", true},
      {u"EVENT_BEFOREADD", u"Return true;", false},
      {u"EVENT_BEFOREADD", add->GetStubCode(true), true},
      {u"EVENT_BEFOREADD", add->GetStubCode(true) + u"\r\n$x = 1;", false},
      {u"EVENT_BEFOREADD", u"", false},
      {u"EVENT_BEFOREADD", u" \r\n ", false},
      // An event without default code: its stub is the comment alone.
      {u"EVENT_BEFOREPROCESS_LIST", list->GetStubCode(true), true},
      {u"EVENT_BEFOREPROCESS_LIST", u"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CEventsArray::Get().FindById(c.event)->IsStubCode(c.code), c.stub) << ToUtf8String(c.code);
  }
  EXPECT_EQ(add->GetStubCode(false), u"return true;");
  EXPECT_EQ(list->GetStubCode(false), u"");
  EXPECT_EQ(add->GetStubCode(true).Left(4), u"\r\n\r\n");
}

TEST(EventCatalogueTest, ALocationNamesControlHandlersByNameAndOtherHandlersByEvent) {
  const events::CMyEvent* button = CEventsArray::Get().FindById(u"EVENT_BUTTON");
  const events::CMyEvent* add = CEventsArray::Get().FindById(u"EVENT_BEFOREADD");
  const project::PageDescriptor tab(u"Orders", 10, u"tab2", u"");
  EXPECT_EQ(EventLocation(button, tab, u"Server", false).GetKeyText(), u"Server~EVENT_BUTTON");
  EXPECT_EQ(EventLocation(button, tab, u"Server", true).GetKeyText(), u"Server~");
  EXPECT_EQ(EventLocation(add, tab, u"whatever", false).GetKeyText(), u"EVENT_BEFOREADD");
  EXPECT_EQ(EventLocation().GetKeyText(), u"");
  // A tab's location keeps its tab under the page's own type.
  const project::PageDescriptor page = EventLocation(add, tab, u"", false).GetPage();
  EXPECT_TRUE(page.IsTab());
  EXPECT_EQ(page.GetEffectiveType(), 10);
  EXPECT_EQ(page.GetTabId(), u"tab2");
  EXPECT_EQ(page.GetTableName(), u"Orders");
}

}  // namespace
