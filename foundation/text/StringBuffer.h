// CStringBuffer: a growable UTF-16 text buffer for assembling long outputs
// (templates, generated pages, SQL scripts) without reallocating on every append.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/CString.h"

// The content is kept followed by a terminator, so GetAt(0) may be read as a
// C string until the next operation that changes the buffer.
//
// Growth: when an operation needs more room than is left, the capacity grows by
// the largest of the growth step, the shortfall and a quarter of the current
// capacity. The quarter keeps the cost of assembling a long text linear even
// when the step is small; for small buffers the step decides, as before.
//
// Arguments outside the content never touch memory outside it:
//  - Append: count -1 takes the text up to its terminator; any other negative
//    count, or a null text, appends nothing.
//  - AppendPart: a start outside [0, other length] appends nothing; a negative
//    count, or one reaching past the end, takes everything to the end.
//  - Replace / Insert: a negative start counts as 0, a start at or past the end
//    appends, a negative count counts as 0, a null text or negative n inserts
//    nothing; a span reaching past the end is cut at the end.
//  - Delete: an index outside [0, length) or a count <= 0 changes nothing; a
//    count reaching past the end deletes to the end.
//  - GetAt: index in [0, length] gives a pointer (at length: the terminator);
//    anything else gives nullptr.
//  - Find / FindNoCase: a start outside [0, length] or an empty sought text
//    gives -1.
//  - ReplaceAll / ReplaceAllNoCase: an empty sought text replaces nothing and
//    returns 0.
class CStringBuffer {
 public:
  static constexpr int kDefaultCapacity = 1023;

  // Capacity n and growth step n; a negative n counts as 0.
  explicit CStringBuffer(int capacity = kDefaultCapacity);
  // Capacity and step 1023, then the text.
  explicit CStringBuffer(const CString& text);
  // Capacity 1 and the source's growth step, then the source's content.
  CStringBuffer(const CStringBuffer& other);
  // The source is left empty with no array; it grows again when used.
  CStringBuffer(CStringBuffer&& other) noexcept;
  CStringBuffer& operator=(const CStringBuffer& other);
  CStringBuffer& operator=(CStringBuffer&& other) noexcept;
  ~CStringBuffer();

  void swap(CStringBuffer& other) noexcept;

  // Adding text.
  void Append(const char16_t* text, int count);
  void AppendString(const CString& text);
  void AppendChar(char16_t ch);
  void AppendBuffer(const CStringBuffer& other);
  void AppendPart(const CStringBuffer& other, int start, int count);
  CStringBuffer& operator+=(const char16_t* text);

  // Editing in place.
  void Insert(int index, const char16_t* text, int count);
  void Replace(int start, int count, const char16_t* text, int n);
  void Delete(int index, int count);
  void Empty() { SetLength(0); }
  // Drops trailing blanks, tabs, CR and LF.
  CStringBuffer& TrimRight();

  // Replaces every non-overlapping occurrence, left to right; inserted text is
  // never searched again. Returns the count. One pass over the content.
  int ReplaceAll(std::u16string_view sought, std::u16string_view replacement);
  // The same, comparing as CString::CompareNoCase does.
  int ReplaceAllNoCase(std::u16string_view sought, std::u16string_view replacement);

  int Find(std::u16string_view sought, int start = 0) const;
  int FindNoCase(std::u16string_view sought, int start = 0) const;

  // Reading.
  char16_t* GetAt(int index);
  const char16_t* GetAt(int index) const;
  int GetLength() const { return m_length; }
  int GetCapacity() const { return m_capacity; }
  int GetGrowthStep() const { return m_growthStep; }
  std::u16string_view View() const { return {m_buffer.get() ? m_buffer.get() : u"", static_cast<size_t>(m_length)}; }
  // The content up to its first NUL character.
  void CopyTo(CString& out) const;
  // Exactly the content, NUL characters included.
  void ToStdString(std::u16string& out) const;

 private:
  struct FreeArray {
    void operator()(char16_t* p) const;
  };

  bool PointsIntoArray(const char16_t* p) const;
  // Resizes the array to hold capacity + 1 characters, keeping the content.
  void Reallocate(size_t capacity);
  void AppendUnits(const char16_t* text, size_t count);
  // Makes room for more characters by the growth rule.
  void Reserve(size_t more);
  size_t GrownCapacity(size_t needed) const;
  void SetLength(int length);
  int ReplaceAllWith(std::u16string_view sought, std::u16string_view replacement, bool ignoreCase);

  // Held with malloc so that growing can use realloc, which moves big arrays
  // by remapping pages instead of copying them.
  std::unique_ptr<char16_t, FreeArray> m_buffer;
  int m_capacity = 0;
  int m_length = 0;
  int m_growthStep = 0;
};

inline void swap(CStringBuffer& a, CStringBuffer& b) noexcept { a.swap(b); }
