#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace {

TEST(SystemErrorTest, ErrnoValuesMapToWindowsCodes) {
  struct Case {
    int errnoValue;
    DWORD code;
  } cases[] = {
      {ENOENT, ERROR_FILE_NOT_FOUND},  {ENOTDIR, ERROR_PATH_NOT_FOUND},   {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},    {EISDIR, ERROR_ACCESS_DENIED},     {EEXIST, ERROR_ALREADY_EXISTS},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY}, {ENOSPC, ERROR_DISK_FULL},        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE}, {EXDEV, ERROR_NOT_SAME_DEVICE}, {EROFS, ERROR_WRITE_PROTECT},
      {EFBIG, ERROR_FILE_TOO_LARGE},   {0, ERROR_SUCCESS},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ErrorCodeFromErrno(c.errnoValue), c.code) << c.errnoValue;
}

TEST(SystemErrorTest, TheLastErrorBelongsToTheThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD seenByOther = 12345;
  std::thread other([&] {
    seenByOther = GetLastError();
    SetLastError(ERROR_DISK_FULL);
  });
  other.join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(platform::SetLastErrorFromErrno(ENOENT), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(SystemErrorTest, MessagesEndWithALineBreakAndUnknownCodesHaveNone) {
  for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_BAD_NETPATH,
                     ERROR_FILE_EXISTS, ERROR_DISK_FULL}) {
    CString text = platform::FormatSystemMessage(code);
    ASSERT_GT(text.GetLength(), 2) << code;
    EXPECT_EQ(text.Right(2), u"\r\n") << code;
  }
  EXPECT_NE(platform::FormatSystemMessage(ERROR_FILE_NOT_FOUND), platform::FormatSystemMessage(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(platform::FormatSystemMessage(987654).IsEmpty());
}

}  // namespace
