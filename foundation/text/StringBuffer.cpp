// CStringBuffer: growth by step, in-place edits, and one-pass replace-all.
#include "foundation/text/StringBuffer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "foundation/text/TextMatcher.h"

namespace {

using Traits = std::char_traits<char16_t>;

// The largest content an int length can describe, leaving room for the terminator.
constexpr size_t kMaxContent = static_cast<size_t>(INT_MAX) - 1;

bool IsTrailingBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

void CStringBuffer::FreeArray::operator()(char16_t* p) const { std::free(p); }

CStringBuffer::CStringBuffer(int capacity) {
  if (capacity < 0) capacity = 0;
  m_growthStep = capacity;
  Reallocate(static_cast<size_t>(capacity));
  m_buffer.get()[0] = 0;
}

CStringBuffer::CStringBuffer(const CString& text) : CStringBuffer(kDefaultCapacity) {
  AppendUnits(text.GetString(), static_cast<size_t>(text.GetLength()));
}

CStringBuffer::CStringBuffer(const CStringBuffer& other) : CStringBuffer(1) {
  m_growthStep = other.m_growthStep;
  AppendUnits(other.View().data(), static_cast<size_t>(other.m_length));
}

CStringBuffer::CStringBuffer(CStringBuffer&& other) noexcept
    : m_buffer(std::move(other.m_buffer)),
      m_capacity(other.m_capacity),
      m_length(other.m_length),
      m_growthStep(other.m_growthStep) {
  other.m_capacity = 0;
  other.m_length = 0;
}

CStringBuffer& CStringBuffer::operator=(const CStringBuffer& other) {
  if (this != &other) {
    SetLength(0);
    AppendUnits(other.View().data(), static_cast<size_t>(other.m_length));
  }
  return *this;
}

CStringBuffer& CStringBuffer::operator=(CStringBuffer&& other) noexcept {
  if (this != &other) {
    m_buffer = std::move(other.m_buffer);
    m_capacity = other.m_capacity;
    m_length = other.m_length;
    m_growthStep = other.m_growthStep;
    other.m_capacity = 0;
    other.m_length = 0;
  }
  return *this;
}

CStringBuffer::~CStringBuffer() = default;

void CStringBuffer::swap(CStringBuffer& other) noexcept {
  std::swap(m_buffer, other.m_buffer);
  std::swap(m_capacity, other.m_capacity);
  std::swap(m_length, other.m_length);
  std::swap(m_growthStep, other.m_growthStep);
}

bool CStringBuffer::PointsIntoArray(const char16_t* p) const {
  if (!m_buffer || !p) return false;
  std::less_equal<const char16_t*> le;
  return le(m_buffer.get(), p) && le(p, m_buffer.get() + m_capacity);
}

void CStringBuffer::SetLength(int length) {
  m_length = length;
  if (m_buffer) m_buffer.get()[static_cast<size_t>(length)] = 0;
}

void CStringBuffer::Reallocate(size_t capacity) {
  void* grown = std::realloc(m_buffer.get(), (capacity + 1) * sizeof(char16_t));
  if (!grown) throw std::bad_alloc();
  (void)m_buffer.release();  // realloc took the old array over
  m_buffer.reset(static_cast<char16_t*>(grown));
  m_capacity = static_cast<int>(capacity);
}

size_t CStringBuffer::GrownCapacity(size_t needed) const {
  const size_t capacity = static_cast<size_t>(m_capacity);
  if (needed <= capacity) return capacity;
  if (needed > kMaxContent) throw std::bad_alloc();
  size_t grow = std::max({static_cast<size_t>(std::max(m_growthStep, 0)), needed - capacity, capacity / 4});
  return std::min(capacity + grow, kMaxContent);
}

void CStringBuffer::Reserve(size_t more) {
  const size_t needed = static_cast<size_t>(m_length) + more;
  if (m_buffer && needed <= static_cast<size_t>(m_capacity)) return;
  const bool fresh = !m_buffer;
  Reallocate(GrownCapacity(needed));
  if (fresh) SetLength(0);
}

void CStringBuffer::AppendUnits(const char16_t* text, size_t count) {
  if (!text || count == 0) {
    if (!m_buffer) Reserve(0);
    return;
  }
  if (PointsIntoArray(text)) {
    // The source may move when the array grows: copy it out first.
    std::u16string copy(text, count);
    AppendUnits(copy.data(), copy.size());
    return;
  }
  Reserve(count);
  Traits::copy(m_buffer.get() + m_length, text, count);
  SetLength(m_length + static_cast<int>(count));
}

void CStringBuffer::Append(const char16_t* text, int count) {
  if (!text) return;
  if (count == -1) {
    AppendUnits(text, Traits::length(text));
  } else if (count > 0) {
    AppendUnits(text, static_cast<size_t>(count));
  }
}

void CStringBuffer::AppendString(const CString& text) {
  AppendUnits(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void CStringBuffer::AppendChar(char16_t ch) { AppendUnits(&ch, 1); }

void CStringBuffer::AppendBuffer(const CStringBuffer& other) {
  AppendUnits(other.View().data(), static_cast<size_t>(other.m_length));
}

void CStringBuffer::AppendPart(const CStringBuffer& other, int start, int count) {
  if (start < 0 || start > other.m_length) return;
  int available = other.m_length - start;
  if (count < 0 || count > available) count = available;
  AppendUnits(other.View().data() + start, static_cast<size_t>(count));
}

CStringBuffer& CStringBuffer::operator+=(const char16_t* text) {
  Append(text, -1);
  return *this;
}

void CStringBuffer::Insert(int index, const char16_t* text, int count) { Replace(index, 0, text, count); }

void CStringBuffer::Replace(int start, int count, const char16_t* text, int n) {
  if (!text || n < 0) n = 0;
  if (count < 0) count = 0;
  if (start < 0) start = 0;
  std::u16string copy;
  if (n > 0 && PointsIntoArray(text)) {
    // The array may move and the tail moves under the source: work from a copy.
    copy.assign(text, static_cast<size_t>(n));
    text = copy.data();
  }
  if (start >= m_length) {
    AppendUnits(text, static_cast<size_t>(n));
    return;
  }
  if (static_cast<int64_t>(start) + count >= m_length) {
    SetLength(start);
    AppendUnits(text, static_cast<size_t>(n));
    return;
  }
  const size_t tailFrom = static_cast<size_t>(start) + static_cast<size_t>(count);
  const size_t tailLength = static_cast<size_t>(m_length) - tailFrom;
  const size_t newLength = static_cast<size_t>(m_length) - static_cast<size_t>(count) + static_cast<size_t>(n);
  if (newLength > static_cast<size_t>(m_capacity)) Reallocate(GrownCapacity(newLength));
  char16_t* data = m_buffer.get();
  Traits::move(data + start + n, data + tailFrom, tailLength);
  if (n > 0) Traits::copy(data + start, text, static_cast<size_t>(n));
  SetLength(static_cast<int>(newLength));
}

void CStringBuffer::Delete(int index, int count) {
  if (index < 0 || index >= m_length || count <= 0) return;
  if (count > m_length - index) count = m_length - index;
  Traits::move(m_buffer.get() + index, m_buffer.get() + index + count, static_cast<size_t>(m_length - index - count));
  SetLength(m_length - count);
}

CStringBuffer& CStringBuffer::TrimRight() {
  int length = m_length;
  while (length > 0 && IsTrailingBlank(m_buffer.get()[static_cast<size_t>(length - 1)])) --length;
  if (length != m_length) SetLength(length);
  return *this;
}

int CStringBuffer::ReplaceAll(std::u16string_view sought, std::u16string_view replacement) {
  return ReplaceAllWith(sought, replacement, false);
}

int CStringBuffer::ReplaceAllNoCase(std::u16string_view sought, std::u16string_view replacement) {
  return ReplaceAllWith(sought, replacement, true);
}

int CStringBuffer::ReplaceAllWith(std::u16string_view sought, std::u16string_view replacement, bool ignoreCase) {
  if (sought.empty() || m_length == 0) return 0;
  // Either text may be a view into this buffer, which is rewritten below.
  std::u16string soughtCopy, replacementCopy;
  if (PointsIntoArray(sought.data())) sought = soughtCopy.assign(sought);
  if (PointsIntoArray(replacement.data())) replacement = replacementCopy.assign(replacement);

  text_detail::TextMatcher matcher(sought, ignoreCase ? text_detail::CaseFold::Unicode : text_detail::CaseFold::None);
  const size_t s = sought.size();
  const size_t r = replacement.size();
  const size_t length = static_cast<size_t>(m_length);
  char16_t* data = m_buffer.get();

  if (r <= s) {
    // Shrinking or equal: one pass, the write position never passing the read position.
    size_t write = 0;
    size_t read = 0;
    size_t count = 0;
    matcher.ForEach(View(), [&](size_t h) {
      if (write != read) Traits::move(data + write, data + read, h - read);
      write += h - read;
      Traits::copy(data + write, replacement.data(), r);
      write += r;
      read = h + s;
      ++count;
    });
    if (count == 0) return 0;
    if (write != read) Traits::move(data + write, data + read, length - read);
    SetLength(static_cast<int>(write + length - read));
    return static_cast<int>(count);
  }

  // Growing: find the hits, make room once, then fill from the right so that
  // nothing unread is overwritten.
  std::vector<uint32_t> hits;
  matcher.ForEach(View(), [&hits](size_t h) { hits.push_back(static_cast<uint32_t>(h)); });
  if (hits.empty()) return 0;
  if (hits.size() > static_cast<size_t>(INT_MAX)) throw std::bad_alloc();
  const uint64_t newLength = length + static_cast<uint64_t>(hits.size()) * (r - s);
  if (newLength > kMaxContent) throw std::bad_alloc();
  if (newLength > static_cast<size_t>(m_capacity)) Reallocate(GrownCapacity(static_cast<size_t>(newLength)));
  data = m_buffer.get();
  size_t readEnd = length;
  size_t writeEnd = static_cast<size_t>(newLength);
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    const size_t tail = readEnd - (*it + s);
    writeEnd -= tail;
    Traits::move(data + writeEnd, data + *it + s, tail);
    writeEnd -= r;
    Traits::copy(data + writeEnd, replacement.data(), r);
    readEnd = *it;
  }
  SetLength(static_cast<int>(newLength));
  return static_cast<int>(hits.size());
}

int CStringBuffer::Find(std::u16string_view sought, int start) const {
  if (start < 0 || start > m_length || sought.empty()) return -1;
  size_t p = text_detail::TextMatcher(sought).FindIn(View(), static_cast<size_t>(start));
  return p == text_detail::TextMatcher::npos ? -1 : static_cast<int>(p);
}

int CStringBuffer::FindNoCase(std::u16string_view sought, int start) const {
  if (start < 0 || start > m_length || sought.empty()) return -1;
  size_t p = text_detail::TextMatcher(sought, text_detail::CaseFold::Unicode).FindIn(View(), static_cast<size_t>(start));
  return p == text_detail::TextMatcher::npos ? -1 : static_cast<int>(p);
}

char16_t* CStringBuffer::GetAt(int index) {
  if (!m_buffer || index < 0 || index > m_length) return nullptr;
  return m_buffer.get() + index;
}

const char16_t* CStringBuffer::GetAt(int index) const {
  if (!m_buffer || index < 0 || index > m_length) return nullptr;
  return m_buffer.get() + index;
}

void CStringBuffer::CopyTo(CString& out) const {
  std::u16string_view content = View();
  size_t nul = content.find(u'\0');
  out = CString(content.substr(0, nul));
}

void CStringBuffer::ToStdString(std::u16string& out) const { out.assign(View()); }
