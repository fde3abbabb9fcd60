#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "platform/Registry.h"

namespace {

TEST(SystemErrorTest, ErrnoValuesMapToWindowsCodes) {
  // The file calls' codes, and the fewer a registry write answers with.
  struct Case {
    int errnoValue;
    DWORD code;
    DWORD registryWrite;
  } cases[] = {
      {ENOENT, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
      {EACCES, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
      {EISDIR, ERROR_ACCESS_DENIED, ERROR_CANTWRITE},
      {EEXIST, ERROR_ALREADY_EXISTS, ERROR_CANTWRITE},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY, ERROR_CANTWRITE},
      {ENOSPC, ERROR_DISK_FULL, ERROR_DISK_FULL},
      {EDQUOT, ERROR_DISK_QUOTA_EXCEEDED, ERROR_DISK_FULL},
      {EMFILE, ERROR_TOO_MANY_OPEN_FILES, ERROR_CANTWRITE},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE, ERROR_CANTWRITE},
      {EXDEV, ERROR_NOT_SAME_DEVICE, ERROR_CANTWRITE},
      {EROFS, ERROR_WRITE_PROTECT, ERROR_ACCESS_DENIED},
      {EFBIG, ERROR_FILE_TOO_LARGE, ERROR_CANTWRITE},
      {EIO, ERROR_GEN_FAILURE, ERROR_CANTWRITE},
      {EPROTO, ERROR_GEN_FAILURE, ERROR_CANTWRITE},  // one without a code of its own
      {0, ERROR_SUCCESS, ERROR_CANTWRITE},            // a write that failed still failed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ErrorCodeFromErrno(c.errnoValue), c.code) << c.errnoValue;
    EXPECT_EQ(platform::ErrorCodeFromErrno(c.errnoValue, platform::ErrnoCodes::FileSystem), c.code) << c.errnoValue;
    EXPECT_EQ(platform::ErrorCodeFromErrno(c.errnoValue, platform::ErrnoCodes::RegistryWrite), c.registryWrite)
        << c.errnoValue;
  }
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
