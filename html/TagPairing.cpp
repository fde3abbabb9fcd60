// Links start tags with the tags that end them. The open elements are indexed
// by name and by level, so a page of many unclosed or unmatched tags is paired
// in time linear in its length.
#include <deque>
#include <memory>

#include "html/Map.h"

namespace HTMLParser {
namespace {

struct OpenEntry {
  Tag* tag;
  const TagInfo* info;
  unsigned long long seq;  // order of opening: larger is newer
  // Row-group and row start tags whose search stopped at this element, or
  // that the pairing made up right after it (see MayMakeStartTagAfter).
  unsigned char sectionsAbove = 0;
  // Links in three lists: all entries but FORM, entries of one name, of one level.
  OpenEntry* prev[3] = {nullptr, nullptr, nullptr};
  OpenEntry* next[3] = {nullptr, nullptr, nullptr};
  bool listed[3] = {false, false, false};
};

struct EntryList {
  OpenEntry* head = nullptr;
  OpenEntry* tail = nullptr;
};

class OpenElements {
 public:
  OpenElements() {
    m_table = IndexOf(u"TABLE");
    m_form = IndexOf(u"FORM");
    m_td = IndexOf(u"TD");
    m_th = IndexOf(u"TH");
  }

  OpenEntry* Push(Tag* tag, const TagInfo* info) {
    m_entries.push_back(OpenEntry{tag, info, ++m_seq});
    OpenEntry* e = &m_entries.back();
    if (info->index != m_form) Link(e, 0, m_nonForm);
    Link(e, 1, m_byName[info->index]);
    Link(e, 2, m_byLevel[info->level]);
    return e;
  }

  void Remove(OpenEntry* e) {
    if (e->listed[0]) Unlink(e, 0, m_nonForm);
    Unlink(e, 1, m_byName[e->info->index]);
    Unlink(e, 2, m_byLevel[e->info->level]);
  }

  bool HasTable() const { return m_byName[m_table].tail != nullptr; }
  OpenEntry* NewestNamed(int index) const { return m_byName[index].tail; }

  // The newest entry of a higher level.
  OpenEntry* NewestAbove(int level) const {
    OpenEntry* best = nullptr;
    for (int l = level + 1; l <= 10; ++l) best = Newer(best, m_byLevel[l].tail);
    return best;
  }

  // Where the search of a start tag stops: a higher level, and for a TABLE
  // also an open TD or TH.
  OpenEntry* StartTagStopper(const TagInfo* info) const {
    OpenEntry* best = NewestAbove(info->level);
    if (info->index == m_table) {
      best = Newer(best, m_byName[m_td].tail);
      best = Newer(best, m_byName[m_th].tail);
    }
    return best;
  }

  // Some entry newer than `than` has a level below the given one.
  bool LowerLevelAfter(const OpenEntry* than, int level) const {
    for (int l = 0; l < level && l <= 10; ++l) {
      const OpenEntry* tail = m_byLevel[l].tail;
      if (tail && tail->seq > than->seq) return true;
    }
    return false;
  }

  // Ends the open element: its closing partner becomes the ending tag. Unless
  // its level is 0, the newer open elements of lower level end with it (FORM
  // stays open), up to the first of equal or higher level.
  void PairWith(OpenEntry* entry, Position ending) {
    entry->tag->SetClosingPartner(ending);
    OpenEntry* walk = entry->listed[0] ? entry->next[0] : nullptr;
    int level = entry->info->level;
    Remove(entry);
    if (level != 0) CloseNewer(walk, level, ending);
  }

  // The same for a start tag made up by the pairing, standing right after `after`.
  void PairInserted(Tag* inserted, const TagInfo* info, OpenEntry* after, Position ending) {
    inserted->SetClosingPartner(ending);
    if (info->level != 0) CloseNewer(after->listed[0] ? after->next[0] : FirstNonFormAfter(after), info->level, ending);
  }

 private:
  static OpenEntry* Newer(OpenEntry* a, OpenEntry* b) {
    if (!a) return b;
    if (!b) return a;
    return b->seq > a->seq ? b : a;
  }

  static int IndexOf(const char16_t* name) { return FindTagInfo(std::u16string_view(name))->index; }

  OpenEntry* FirstNonFormAfter(const OpenEntry* e) const {
    OpenEntry* p = m_nonForm.head;
    while (p && p->seq <= e->seq) p = p->next[0];
    return p;
  }

  void CloseNewer(OpenEntry* walk, int level, Position ending) {
    while (walk && walk->info->level < level) {
      OpenEntry* following = walk->next[0];
      walk->tag->SetClosingPartner(ending);
      Remove(walk);
      walk = following;
    }
  }

  static void Link(OpenEntry* e, int k, EntryList& list) {
    e->prev[k] = list.tail;
    e->next[k] = nullptr;
    if (list.tail) {
      list.tail->next[k] = e;
    } else {
      list.head = e;
    }
    list.tail = e;
    e->listed[k] = true;
  }

  static void Unlink(OpenEntry* e, int k, EntryList& list) {
    if (!e->listed[k]) return;
    if (e->prev[k]) {
      e->prev[k]->next[k] = e->next[k];
    } else {
      list.head = e->next[k];
    }
    if (e->next[k]) {
      e->next[k]->prev[k] = e->prev[k];
    } else {
      list.tail = e->prev[k];
    }
    e->prev[k] = e->next[k] = nullptr;
    e->listed[k] = false;
  }

  std::deque<OpenEntry> m_entries;
  EntryList m_nonForm;
  EntryList m_byName[kTagTableSize];
  EntryList m_byLevel[11];
  unsigned long long m_seq = 0;
  int m_table;
  int m_form;
  int m_td;
  int m_th;
};

// TR, THEAD, TBODY and TFOOT.
bool GetsMissingStartTag(const CString& name) {
  return name == u"TR" || name == u"THEAD" || name == u"TBODY" || name == u"TFOOT";
}

// Bits of OpenEntry::sectionsAbove.
constexpr unsigned char kRowAbove = 1;
constexpr unsigned char kRowGroupAbove = 2;

unsigned char SectionBit(const CString& name) {
  if (name == u"TR") return kRowAbove;
  if (name == u"THEAD" || name == u"TBODY" || name == u"TFOOT") return kRowGroupAbove;
  return 0;
}

// A start tag made up for a stray row or row-group tag is printed, so the next
// read of the page meets it as a real tag right after `stopper`, open while
// everything up to the tag it pairs with is read. It must not change how that
// reads: a row or row-group start tag that already stopped at `stopper` (or
// was made up there) would end it or be ended by it, or find it open and make
// up yet another start tag, and the page would gain one at every save.
// A tag cut short by a comment that is written without its ">" would take the
// made-up tag in as part of itself.
bool MayMakeStartTagAfter(const OpenEntry* stopper, const CString& name) {
  unsigned char blocking = SectionBit(name) == kRowAbove ? (kRowAbove | kRowGroupAbove) : kRowGroupAbove;
  return (stopper->sectionsAbove & blocking) == 0 && stopper->tag->IsWrittenClosed();
}

// Places of the table-section names in the tag table.
struct TableSections {
  bool at[kTagTableSize] = {};
  TableSections() {
    for (const char16_t* name : {u"TD", u"TH", u"TR", u"THEAD", u"TBODY", u"TFOOT"}) {
      at[FindTagInfo(std::u16string_view(name))->index] = true;
    }
  }
};

}  // namespace

void Map::MatchTagPairs(bool pairTableSectionsAnywhere) {
  static const TableSections sections;
  OpenElements open;
  for (Position p = Begin(); !p.IsEnd(); p = p.Next()) {
    Tag* tag = p->AsTag();
    if (!tag) continue;
    const TagInfo* info = tag->GetTagInfo();
    if (!info) continue;
    if (sections.at[info->index] && !open.HasTable() && !pairTableSectionsAnywhere) continue;

    if (!tag->IsClosing()) {
      OpenEntry* ender = nullptr;
      for (int index : info->ends) {
        OpenEntry* e = open.NewestNamed(index);
        if (e && (!ender || e->seq > ender->seq)) ender = e;
      }
      OpenEntry* stopper = open.StartTagStopper(info);
      if (ender && (!stopper || ender->seq >= stopper->seq)) {
        open.PairWith(ender, p);
      } else if (stopper) {
        unsigned char section = SectionBit(tag->GetName());
        if (section && MayMakeStartTagAfter(stopper, tag->GetName()) && open.LowerLevelAfter(stopper, info->level)) {
          Position at = stopper->tag->GetPosition().Next();
          Position made = m_elements.Insert(at, CreateDynamicTag(u"<" + tag->GetName() + u">"));
          open.PairInserted(made->AsTag(), info, stopper, p);
        }
        stopper->sectionsAbove |= section;
      }
      if (info->endTagKind != 2) open.Push(tag, info);
      continue;
    }

    OpenEntry* same = open.NewestNamed(info->index);
    OpenEntry* stopper = open.NewestAbove(info->level);
    if (same && (!stopper || same->seq > stopper->seq)) {
      open.PairWith(same, p);
    } else if (stopper && GetsMissingStartTag(tag->GetName()) && MayMakeStartTagAfter(stopper, tag->GetName())) {
      Position at = stopper->tag->GetPosition().Next();
      Position made = m_elements.Insert(at, CreateDynamicTag(u"<" + tag->GetName() + u">"));
      open.PairInserted(made->AsTag(), info, stopper, p);
      stopper->sectionsAbove |= SectionBit(tag->GetName());
    }
  }
}

}  // namespace HTMLParser
