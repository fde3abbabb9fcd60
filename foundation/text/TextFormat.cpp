// Numbers, flags, GUIDs and bytes as text.
#include "foundation/text/TextFormat.h"

CString IntToString(int value) { return FormatString(u"%d", value); }

CString UIntToString(unsigned int value) { return FormatString(u"%u", value); }

CString DoubleToString(double value) { return FormatString(u"%g", value); }

CString DoubleToFixedString(double value, int precision) { return FormatString(u"%.*f", precision, value); }

CString BoolToString(bool value) { return CString(value ? u"1" : u"0"); }

CString GuidToString(const GUID& guid, bool compact) {
  const BYTE* d = guid.Data4;
  if (compact) {
    return FormatString(u"%08x%04x%04x%02x%02x%02x%02x%02x%02x%02x%02x", guid.Data1, guid.Data2, guid.Data3, d[0], d[1],
                        d[2], d[3], d[4], d[5], d[6], d[7]);
  }
  return FormatString(u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.Data1, guid.Data2, guid.Data3, d[0], d[1],
                      d[2], d[3], d[4], d[5], d[6], d[7]);
}

void BytesToHex(const BYTE* bytes, size_t length, CString& out) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string hex;
  if (bytes) {
    hex.resize(length * 2);
    for (size_t i = 0; i < length; ++i) {
      hex[2 * i] = kDigits[bytes[i] >> 4];
      hex[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
  }
  out = CString(std::move(hex));
}
