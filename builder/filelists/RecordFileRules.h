// The build's path tests over a record of the file lists: the security
// pages by the output path, the expanded texts by the source path.
#pragma once

#include "builder/filelists/FileLists.h"
#include "project/builder/BuildFileNames.h"

namespace filesTxt {

inline bool IsSecurityPageFile(const Record& record) { return ::IsSecurityPageFile(record.GetTarget().GetText()); }
inline bool HasTemplateTextExtension(const Record& record) {
  return ::HasTemplateTextExtension(record.GetSource().GetText());
}

}  // namespace filesTxt
