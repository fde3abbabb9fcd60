// The key and value pairs of an OLE DB or ODBC connection text
// ("Provider=...;Data Source=...", "Driver={...};Server=...").
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"

class ConnectionProperties {
 public:
  // Cuts the text at each ";" outside quotes. With `expandDsn` and a "dsn"
  // key, the values stored for that ODBC data source are added after the
  // keys the text gives.
  explicit ConnectionProperties(const CString& text, bool expandDsn = false);
  ConnectionProperties(const ConnectionProperties&) = default;
  ConnectionProperties& operator=(const ConnectionProperties&) = default;

  // The value of the key in any letter case, or empty; a "driver" value in
  // braces comes without them.
  CString GetValue(const CString& key) const;
  bool HasKey(const CString& key) const;
  bool HasOnlyDriver() const;
  bool IsDsnLogin() const;
  bool HasOnlyKeys(const std::vector<CString>& required, const std::vector<CString>& optional) const;
  // Replaces the value of an existing key in its place, else appends.
  void SetValue(const CString& key, const CString& value);
  // "Provider" first, then the others in order; a value holding ";" quoted.
  CString ToText() const;

  const std::vector<std::pair<CString, CString>>& Pairs() const { return m_pairs; }

  // The text as it is, but with the value of every "pwd" key and every key
  // ending in "Password" (any letter case) shown as four asterisks, for
  // messages that repeat a connection text.
  static CString MaskPasswords(const CString& text);

 private:
  int Find(const CString& key) const;
  void Add(const CString& key, const CString& value);

  std::vector<std::pair<CString, CString>> m_pairs;
};
