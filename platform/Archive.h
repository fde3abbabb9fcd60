// A byte archive in memory: what the framework collections write themselves
// into and read themselves back from. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CArchive {
 public:
  // Storing: the bytes go to a buffer of the archive's own, which starts with
  // room for 4096 bytes and grows as needed.
  CArchive();
  // Loading from bytes that must outlive the archive.
  CArchive(const BYTE* data, std::size_t size);

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return m_storing; }
  bool IsLoading() const { return !m_storing; }

  void WriteByte(BYTE value);
  void WriteWord(WORD value);
  void WriteDWord(DWORD value);
  void WriteBytes(const BYTE* data, std::size_t count);
  // A text as its length in UTF-16 units (a double word), then the units.
  void WriteString(const CString& text);
  const std::vector<BYTE>& GetBuffer() const { return m_buffer; }

  // Each read gives false, and leaves the archive failed, when the bytes run
  // out; a failed archive reads nothing more.
  bool ReadByte(BYTE& value);
  bool ReadWord(WORD& value);
  bool ReadDWord(DWORD& value);
  bool ReadBytes(BYTE* data, std::size_t count);
  bool ReadString(CString& text);
  // An element count that the remaining bytes can hold at minItemBytes each;
  // a larger one fails, so that damaged counts never size an allocation.
  bool ReadCount(DWORD& count, std::size_t minItemBytes);

  void SetFailed() { m_failed = true; }
  bool IsFailed() const { return m_failed; }
  std::size_t GetRemaining() const { return m_size - m_pos; }
  bool IsAtEnd() const { return m_pos == m_size; }

 private:
  bool Take(std::size_t count, const BYTE*& at);

  bool m_storing;
  bool m_failed = false;
  std::vector<BYTE> m_buffer;
  const BYTE* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_pos = 0;
};
