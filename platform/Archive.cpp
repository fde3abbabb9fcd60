// The in-memory byte archive.
#include "platform/Archive.h"

#include <cstring>

CArchive::CArchive() : m_storing(true) { m_buffer.reserve(4096); }

CArchive::CArchive(const BYTE* data, std::size_t size) : m_storing(false), m_data(data), m_size(data ? size : 0) {}

void CArchive::WriteByte(BYTE value) { m_buffer.push_back(value); }

void CArchive::WriteWord(WORD value) {
  m_buffer.push_back(static_cast<BYTE>(value & 0xFF));
  m_buffer.push_back(static_cast<BYTE>(value >> 8));
}

void CArchive::WriteDWord(DWORD value) {
  for (int i = 0; i < 4; ++i) m_buffer.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void CArchive::WriteBytes(const BYTE* data, std::size_t count) {
  if (data && count) m_buffer.insert(m_buffer.end(), data, data + count);
}

void CArchive::WriteString(const CString& text) {
  WriteDWord(static_cast<DWORD>(text.GetLength()));
  for (char16_t unit : text.view()) WriteWord(static_cast<WORD>(unit));
}

bool CArchive::Take(std::size_t count, const BYTE*& at) {
  if (m_failed || m_storing || count > m_size - m_pos) {
    m_failed = true;
    return false;
  }
  at = m_data + m_pos;
  m_pos += count;
  return true;
}

bool CArchive::ReadByte(BYTE& value) {
  const BYTE* at;
  if (!Take(1, at)) return false;
  value = at[0];
  return true;
}

bool CArchive::ReadWord(WORD& value) {
  const BYTE* at;
  if (!Take(2, at)) return false;
  value = static_cast<WORD>(at[0] | (at[1] << 8));
  return true;
}

bool CArchive::ReadDWord(DWORD& value) {
  const BYTE* at;
  if (!Take(4, at)) return false;
  value = DWORD{at[0]} | (DWORD{at[1]} << 8) | (DWORD{at[2]} << 16) | (DWORD{at[3]} << 24);
  return true;
}

bool CArchive::ReadBytes(BYTE* data, std::size_t count) {
  const BYTE* at;
  if (!Take(count, at)) return false;
  if (count) std::memcpy(data, at, count);
  return true;
}

bool CArchive::ReadString(CString& text) {
  DWORD length = 0;
  if (!ReadCount(length, 2)) return false;
  const BYTE* at;
  if (!Take(std::size_t{length} * 2, at)) return false;
  std::u16string units(length, u'\0');
  for (DWORD i = 0; i < length; ++i) units[i] = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
  text = CString(std::move(units));
  return true;
}

bool CArchive::ReadCount(DWORD& count, std::size_t minItemBytes) {
  DWORD value = 0;
  if (!ReadDWord(value)) return false;
  if (minItemBytes > 0 && value > GetRemaining() / minItemBytes) {
    m_failed = true;
    return false;
  }
  count = value;
  return true;
}
