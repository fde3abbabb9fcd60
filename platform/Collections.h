// The framework's collections: arrays of texts, bytes, 16-bit and 32-bit
// words, and a doubly linked list of texts, with their binary form.
//
// Binary form (our own; nothing outside the program reads it): one byte naming
// the kind ('S' texts, for the array and the list alike, 'B' bytes, 'W' 16-bit
// words, 'D' 32-bit words), the element count as a 32-bit little-endian number,
// then the elements: a text as its length in UTF-16 units (32-bit) followed by
// its units (16-bit each), with no terminator; bytes as they are; words
// little-endian. Loading checks the kind and that every count fits the bytes
// that remain; on any damage it fails with the collection left empty.
//
// Indexes and positions are the caller's to get right: an index outside the
// collection, or an empty list's head or tail, throws std::out_of_range.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Archive.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

// How each element kind goes into and comes out of an archive.
template <typename T>
struct CollectionElement;

template <>
struct CollectionElement<CString> {
  static constexpr BYTE kKind = 'S';
  static constexpr std::size_t kMinBytes = 4;
  static void Write(CArchive& ar, const CString& v) { ar.WriteString(v); }
  static bool Read(CArchive& ar, CString& v) { return ar.ReadString(v); }
};

template <>
struct CollectionElement<BYTE> {
  static constexpr BYTE kKind = 'B';
  static constexpr std::size_t kMinBytes = 1;
  static void Write(CArchive& ar, BYTE v) { ar.WriteByte(v); }
  static bool Read(CArchive& ar, BYTE& v) { return ar.ReadByte(v); }
};

template <>
struct CollectionElement<WORD> {
  static constexpr BYTE kKind = 'W';
  static constexpr std::size_t kMinBytes = 2;
  static void Write(CArchive& ar, WORD v) { ar.WriteWord(v); }
  static bool Read(CArchive& ar, WORD& v) { return ar.ReadWord(v); }
};

template <>
struct CollectionElement<DWORD> {
  static constexpr BYTE kKind = 'D';
  static constexpr std::size_t kMinBytes = 4;
  static void Write(CArchive& ar, DWORD v) { ar.WriteDWord(v); }
  static bool Read(CArchive& ar, DWORD& v) { return ar.ReadDWord(v); }
};

// Reads the kind byte and the count of a collection of element kind T.
template <typename T>
bool ReadCollectionHeader(CArchive& ar, DWORD& count) {
  BYTE kind = 0;
  if (!ar.ReadByte(kind)) return false;
  if (kind != CollectionElement<T>::kKind) {
    ar.SetFailed();
    return false;
  }
  return ar.ReadCount(count, CollectionElement<T>::kMinBytes);
}

template <typename T>
class CArrayOf {
 public:
  using Element = CollectionElement<T>;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  bool IsEmpty() const { return m_items.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  void SetSize(INT_PTR size) { m_items.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }

  const T& GetAt(INT_PTR i) const { return m_items.at(Index(i)); }
  T& ElementAt(INT_PTR i) { return m_items.at(Index(i)); }
  const T& operator[](INT_PTR i) const { return GetAt(i); }
  T& operator[](INT_PTR i) { return ElementAt(i); }
  void SetAt(INT_PTR i, const T& value) { m_items.at(Index(i)) = value; }
  // Grows the array with default elements up to the index when needed.
  void SetAtGrow(INT_PTR i, const T& value) {
    std::size_t at = Index(i);
    if (at >= m_items.size()) m_items.resize(at + 1);
    m_items[at] = value;
  }
  const T* GetData() const { return m_items.data(); }
  T* GetData() { return m_items.data(); }

  INT_PTR Add(const T& value) {
    m_items.push_back(value);
    return GetSize() - 1;
  }
  // Appends the other array's elements; returns the index of the first.
  INT_PTR Append(const CArrayOf& other) {
    INT_PTR first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
  }
  void Copy(const CArrayOf& other) { m_items = other.m_items; }
  // Inserts count copies at the index; an index past the end grows the array.
  void InsertAt(INT_PTR i, const T& value, INT_PTR count = 1) {
    std::size_t at = Index(i);
    if (count <= 0) return;
    if (at > m_items.size()) m_items.resize(at);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), value);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    std::size_t at = Index(i);
    if (count < 0 || at > m_items.size() || static_cast<std::size_t>(count) > m_items.size() - at) {
      throw std::out_of_range("collection range");
    }
    auto first = m_items.begin() + static_cast<std::ptrdiff_t>(at);
    m_items.erase(first, first + static_cast<std::ptrdiff_t>(count));
  }
  void RemoveAll() { m_items.clear(); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }
  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }

  void Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
      ar.WriteByte(Element::kKind);
      ar.WriteDWord(static_cast<DWORD>(m_items.size()));
      for (const auto& item : m_items) Element::Write(ar, item);
      return;
    }
    m_items.clear();
    DWORD count = 0;
    if (!ReadCollectionHeader<T>(ar, count)) return;
    std::vector<T> items(count);
    for (auto& item : items) {
      if (!Element::Read(ar, item)) return;
    }
    m_items = std::move(items);
  }

 private:
  static std::size_t Index(INT_PTR i) {
    if (i < 0) throw std::out_of_range("collection index");
    return static_cast<std::size_t>(i);
  }

  std::vector<T> m_items;
};

}  // namespace platform

class CStringArray : public platform::CArrayOf<CString> {};
class CByteArray : public platform::CArrayOf<BYTE> {};
class CWordArray : public platform::CArrayOf<WORD> {};
class CDWordArray : public platform::CArrayOf<DWORD> {};

// A place in a CStringList; null is "no place".
struct ListPositionTag;
using POSITION = ListPositionTag*;

class CStringList {
 public:
  CStringList() = default;
  CStringList(const CStringList& other);
  CStringList& operator=(const CStringList& other);
  CStringList(CStringList&& other) noexcept;
  CStringList& operator=(CStringList&& other) noexcept;
  ~CStringList();

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }

  CString& GetHead();
  const CString& GetHead() const;
  CString& GetTail();
  const CString& GetTail() const;
  CString RemoveHead();
  CString RemoveTail();
  POSITION AddHead(const CString& value);
  POSITION AddTail(const CString& value);
  void AddHead(const CStringList& other);
  void AddTail(const CStringList& other);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // The element at pos; pos moves to the next (or previous) place, null after the end.
  CString& GetNext(POSITION& pos);
  const CString& GetNext(POSITION& pos) const;
  CString& GetPrev(POSITION& pos);
  const CString& GetPrev(POSITION& pos) const;
  CString& GetAt(POSITION pos);
  const CString& GetAt(POSITION pos) const;
  void SetAt(POSITION pos, const CString& value);
  void RemoveAt(POSITION pos);
  POSITION InsertBefore(POSITION pos, const CString& value);
  POSITION InsertAfter(POSITION pos, const CString& value);
  // The first place after startAfter (from the head when null) holding value.
  POSITION Find(const CString& value, POSITION startAfter = nullptr) const;
  // The place of the index-th element; null when there is none.
  POSITION FindIndex(INT_PTR index) const;

  void Serialize(CArchive& ar);

 private:
  struct Node {
    CString data;
    std::unique_ptr<Node> next;
    Node* prev = nullptr;
  };
  static Node* NodeOf(POSITION pos);
  static POSITION PositionOf(Node* node) { return reinterpret_cast<POSITION>(node); }
  std::unique_ptr<Node>& OwnerOf(Node* node);

  std::unique_ptr<Node> m_head;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};
