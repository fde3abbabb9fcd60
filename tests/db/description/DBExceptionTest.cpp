// The database layer's error keeps its text and the engine's code through a
// throw and a copy, which is how the description reports the last error.
#include "db/description/DBException.h"

#include <gtest/gtest.h>

TEST(DBExceptionTest, CarriesMessageAndCodeThroughThrowAndCopy) {
  try {
    throw DBException(CString(u"no such table: T"), 1);
  } catch (const DBException& e) {
    DBException copy(e);
    EXPECT_EQ(copy.message, CString(u"no such table: T"));
    EXPECT_EQ(copy.code, 1);
    EXPECT_EQ(copy.GetCode(), 1);
  }
}
