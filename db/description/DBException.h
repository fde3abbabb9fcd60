// The one error the database layer throws: what failed, and the engine's own
// error number where it has one (-1 for this program's own errors).
#pragma once

#include "platform/CString.h"

// The code of the program's own errors.
constexpr int kDBOwnErrorCode = -1;

class DBException {
 public:
  DBException(const CString& message, int code) : message(message), code(code) {}

  const CString& GetMessage() const { return message; }
  int GetCode() const { return code; }

  CString message;
  int code = kDBOwnErrorCode;
};
