// The installed ODBC drivers, from the driver manager.
#include "db/readers/OdbcDriverNames.h"

#include <sql.h>
#include <odbcinst.h>

namespace reader_support {

std::vector<std::u16string> InstalledOdbcDriverNames() {
  // Names each ended by a zero character, the list by an empty name.
  constexpr WORD kCapacity = 2000;
  std::vector<SQLWCHAR> buffer(kCapacity, 0);
  WORD used = 0;
  std::vector<std::u16string> names;
  if (!SQLGetInstalledDriversW(buffer.data(), kCapacity, &used)) return names;
  buffer.back() = 0;
  std::u16string name;
  for (SQLWCHAR unit : buffer) {
    if (unit != 0) {
      name += static_cast<char16_t>(unit);
      continue;
    }
    if (name.empty()) break;
    names.push_back(name);
    name.clear();
  }
  return names;
}

}  // namespace reader_support
