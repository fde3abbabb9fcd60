// The linked list of texts; the arrays live wholly in the header.
#include "platform/Collections.h"

CStringList::CStringList(const CStringList& other) { AddTail(other); }

CStringList& CStringList::operator=(const CStringList& other) {
  if (this != &other) {
    CStringList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CStringList::CStringList(CStringList&& other) noexcept
    : m_head(std::move(other.m_head)), m_tail(other.m_tail), m_count(other.m_count) {
  other.m_tail = nullptr;
  other.m_count = 0;
}

CStringList& CStringList::operator=(CStringList&& other) noexcept {
  if (this != &other) {
    RemoveAll();
    m_head = std::move(other.m_head);
    m_tail = other.m_tail;
    m_count = other.m_count;
    other.m_tail = nullptr;
    other.m_count = 0;
  }
  return *this;
}

CStringList::~CStringList() { RemoveAll(); }

CStringList::Node* CStringList::NodeOf(POSITION pos) {
  if (!pos) throw std::out_of_range("list position");
  return reinterpret_cast<Node*>(pos);
}

std::unique_ptr<CStringList::Node>& CStringList::OwnerOf(Node* node) { return node->prev ? node->prev->next : m_head; }

CString& CStringList::GetHead() {
  if (!m_head) throw std::out_of_range("empty list");
  return m_head->data;
}

const CString& CStringList::GetHead() const {
  if (!m_head) throw std::out_of_range("empty list");
  return m_head->data;
}

CString& CStringList::GetTail() {
  if (!m_tail) throw std::out_of_range("empty list");
  return m_tail->data;
}

const CString& CStringList::GetTail() const {
  if (!m_tail) throw std::out_of_range("empty list");
  return m_tail->data;
}

CString CStringList::RemoveHead() {
  CString value = GetHead();
  RemoveAt(PositionOf(m_head.get()));
  return value;
}

CString CStringList::RemoveTail() {
  CString value = GetTail();
  RemoveAt(PositionOf(m_tail));
  return value;
}

POSITION CStringList::AddHead(const CString& value) {
  if (!m_head) return AddTail(value);
  return InsertBefore(PositionOf(m_head.get()), value);
}

POSITION CStringList::AddTail(const CString& value) {
  auto node = std::make_unique<Node>();
  node->data = value;
  node->prev = m_tail;
  Node* raw = node.get();
  if (m_tail) {
    m_tail->next = std::move(node);
  } else {
    m_head = std::move(node);
  }
  m_tail = raw;
  ++m_count;
  return PositionOf(raw);
}

void CStringList::AddHead(const CStringList& other) {
  // Walk the other list backwards so that its order is kept in front of ours.
  CStringList copy(other);
  for (Node* n = copy.m_tail; n; n = n->prev) AddHead(n->data);
}

void CStringList::AddTail(const CStringList& other) {
  if (&other == this) {
    CStringList copy(other);
    AddTail(copy);
    return;
  }
  for (Node* n = other.m_head.get(); n; n = n->next.get()) AddTail(n->data);
}

void CStringList::RemoveAll() {
  // One node at a time: a long chain must not be freed by recursion.
  while (m_head) m_head = std::move(m_head->next);
  m_tail = nullptr;
  m_count = 0;
}

POSITION CStringList::GetHeadPosition() const { return PositionOf(m_head.get()); }
POSITION CStringList::GetTailPosition() const { return PositionOf(m_tail); }

CString& CStringList::GetNext(POSITION& pos) {
  Node* n = NodeOf(pos);
  pos = PositionOf(n->next.get());
  return n->data;
}

const CString& CStringList::GetNext(POSITION& pos) const {
  Node* n = NodeOf(pos);
  pos = PositionOf(n->next.get());
  return n->data;
}

CString& CStringList::GetPrev(POSITION& pos) {
  Node* n = NodeOf(pos);
  pos = PositionOf(n->prev);
  return n->data;
}

const CString& CStringList::GetPrev(POSITION& pos) const {
  Node* n = NodeOf(pos);
  pos = PositionOf(n->prev);
  return n->data;
}

CString& CStringList::GetAt(POSITION pos) { return NodeOf(pos)->data; }
const CString& CStringList::GetAt(POSITION pos) const { return NodeOf(pos)->data; }
void CStringList::SetAt(POSITION pos, const CString& value) { NodeOf(pos)->data = value; }

void CStringList::RemoveAt(POSITION pos) {
  Node* n = NodeOf(pos);
  Node* prev = n->prev;
  std::unique_ptr<Node>& owner = OwnerOf(n);
  std::unique_ptr<Node> self = std::move(owner);
  owner = std::move(self->next);
  if (owner) {
    owner->prev = prev;
  } else {
    m_tail = prev;
  }
  --m_count;
}

POSITION CStringList::InsertBefore(POSITION pos, const CString& value) {
  if (!pos) return AddHead(value);
  Node* at = NodeOf(pos);
  auto node = std::make_unique<Node>();
  node->data = value;
  node->prev = at->prev;
  Node* raw = node.get();
  std::unique_ptr<Node>& owner = OwnerOf(at);
  node->next = std::move(owner);
  owner = std::move(node);
  at->prev = raw;
  ++m_count;
  return PositionOf(raw);
}

POSITION CStringList::InsertAfter(POSITION pos, const CString& value) {
  if (!pos) return AddTail(value);
  Node* at = NodeOf(pos);
  if (at == m_tail) return AddTail(value);
  auto node = std::make_unique<Node>();
  node->data = value;
  node->prev = at;
  Node* raw = node.get();
  node->next = std::move(at->next);
  raw->next->prev = raw;
  at->next = std::move(node);
  ++m_count;
  return PositionOf(raw);
}

POSITION CStringList::Find(const CString& value, POSITION startAfter) const {
  Node* n = startAfter ? NodeOf(startAfter)->next.get() : m_head.get();
  for (; n; n = n->next.get()) {
    if (n->data == value) return PositionOf(n);
  }
  return nullptr;
}

POSITION CStringList::FindIndex(INT_PTR index) const {
  if (index < 0 || index >= m_count) return nullptr;
  Node* n = m_head.get();
  while (index-- > 0) n = n->next.get();
  return PositionOf(n);
}

void CStringList::Serialize(CArchive& ar) {
  using Element = platform::CollectionElement<CString>;
  if (ar.IsStoring()) {
    ar.WriteByte(Element::kKind);
    ar.WriteDWord(static_cast<DWORD>(m_count));
    for (Node* n = m_head.get(); n; n = n->next.get()) ar.WriteString(n->data);
    return;
  }
  RemoveAll();
  DWORD count = 0;
  if (!platform::ReadCollectionHeader<CString>(ar, count)) return;
  CStringList loaded;
  for (DWORD i = 0; i < count; ++i) {
    CString text;
    if (!ar.ReadString(text)) return;
    loaded.AddTail(text);
  }
  *this = std::move(loaded);
}
