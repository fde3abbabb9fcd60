// An intrusive, circular, doubly linked list that owns its items. The document
// map keeps its elements in it: positions are the items' own links, so they stay
// valid while other items come and go.
#pragma once

#include <memory>

namespace utils {

template <typename T>
class SimpleList;

// The list links an item carries. The list's end marker is a bare link too.
template <typename T>
class SimpleListItem {
 public:
  SimpleListItem() = default;
  SimpleListItem(const SimpleListItem&) = delete;
  SimpleListItem& operator=(const SimpleListItem&) = delete;
  virtual ~SimpleListItem() = default;

  SimpleListItem* GetPrevLink() const { return m_prev; }
  SimpleListItem* GetNextLink() const { return m_next; }
  // The list this item is linked into, or null.
  SimpleList<T>* GetList() const { return m_list; }
  bool IsEndMarker() const { return m_endMarker; }

 private:
  friend class SimpleList<T>;
  SimpleListItem* m_prev = nullptr;
  SimpleListItem* m_next = nullptr;
  SimpleList<T>* m_list = nullptr;
  bool m_endMarker = false;
  // The item's memory belongs to an arena: the list only destroys it.
  bool m_placed = false;
};

// Called for every item the list deletes while it is not being destroyed, just
// before the item goes.
template <typename T>
class SimpleListObserver {
 public:
  virtual ~SimpleListObserver() = default;
  virtual void OnItemErased(T* item) = 0;
};

template <typename T>
class SimpleList {
 public:
  using Link = SimpleListItem<T>;

  // A position: the link of one item, the end marker, or nothing (null).
  class Iterator {
   public:
    Iterator() = default;
    Iterator(Link* link) : m_link(link) {}
    Iterator(T* item) : m_link(item) {}

    // The item, or null for a null position or the end marker.
    T* Get() const { return (m_link && !m_link->IsEndMarker()) ? static_cast<T*>(m_link) : nullptr; }
    T* operator->() const { return Get(); }
    Link* GetLink() const { return m_link; }
    Iterator Next() const { return Iterator(m_link ? m_link->GetNextLink() : nullptr); }
    Iterator Prev() const { return Iterator(m_link ? m_link->GetPrevLink() : nullptr); }
    // n steps forward (back for negative n); stops early at a null link.
    Iterator Advance(int n) const {
      Link* p = m_link;
      for (; n > 0 && p; --n) p = p->GetNextLink();
      for (; n < 0 && p; ++n) p = p->GetPrevLink();
      return Iterator(p);
    }
    bool IsEnd() const { return !m_link || m_link->IsEndMarker(); }
    bool IsNull() const { return m_link == nullptr; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_link == b.m_link; }

   private:
    Link* m_link = nullptr;
  };

  SimpleList() {
    m_end.m_prev = &m_end;
    m_end.m_next = &m_end;
    m_end.m_list = this;
    m_end.m_endMarker = true;
  }
  SimpleList(const SimpleList&) = delete;
  SimpleList& operator=(const SimpleList&) = delete;
  ~SimpleList() { Clear(); }

  Iterator Begin() { return Iterator(m_end.m_next); }
  Iterator End() { return Iterator(&m_end); }
  T* First() { return Begin().Get(); }
  T* Last() { return Iterator(m_end.m_prev).Get(); }
  bool IsEmpty() const { return m_end.m_next == &m_end; }
  bool IsDestroying() const { return m_destroying; }

  // Links the item in before `before` (at End: appends) and takes ownership.
  // A null position appends as well.
  Iterator Insert(Iterator before, std::unique_ptr<T> item) { return LinkIn(before, item.release()); }

  // The same for an item made in memory the caller's arena owns and frees: the
  // list runs its destructor but leaves the memory alone. The arena must
  // outlive the list.
  Iterator InsertPlaced(Iterator before, T* item) {
    static_cast<Link*>(item)->m_placed = true;
    return LinkIn(before, item);
  }

  // Unlinks and deletes the item; returns the position after it.
  Iterator Erase(Iterator pos) {
    Link* link = pos.GetLink();
    if (!link || link->IsEndMarker() || link->m_list != this) return End();
    Link* next = link->m_next;
    T* item = static_cast<T*>(link);
    if (m_observer) m_observer->OnItemErased(item);
    Unlink(link);
    Destroy(item);
    return Iterator(next);
  }

  // Deletes every item, first to last, with the destroying flag set so that
  // dying items (which still see their list) do not tidy up their neighbours.
  void Clear() {
    m_destroying = true;
    Link* p = m_end.m_next;
    while (p != &m_end) {
      Link* next = p->m_next;
      Destroy(static_cast<T*>(p));
      p = next;
    }
    m_end.m_prev = &m_end;
    m_end.m_next = &m_end;
    m_destroying = false;
  }

  void SetObserver(SimpleListObserver<T>* observer) { m_observer = observer; }
  SimpleListObserver<T>* GetObserver() const { return m_observer; }

 private:
  Iterator LinkIn(Iterator before, Link* link) {
    Link* next = before.GetLink();
    if (!next || next->m_list != this) next = &m_end;
    link->m_list = this;
    link->m_next = next;
    link->m_prev = next->m_prev;
    next->m_prev->m_next = link;
    next->m_prev = link;
    return Iterator(link);
  }

  static void Destroy(T* item) {
    if (static_cast<Link*>(item)->m_placed) {
      std::destroy_at(item);
    } else {
      std::unique_ptr<T> owned(item);
    }
  }

  void Unlink(Link* link) {
    link->m_prev->m_next = link->m_next;
    link->m_next->m_prev = link->m_prev;
    link->m_prev = link->m_next = nullptr;
    link->m_list = nullptr;
  }

  Link m_end;
  SimpleListObserver<T>* m_observer = nullptr;
  bool m_destroying = false;
};

}  // namespace utils
