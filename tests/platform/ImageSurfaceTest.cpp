// Images written as PNG files: read back whole, and written in one piece so
// that a failed write never leaves half an image where an older one was.
#include "platform/ImageSurface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(ImageSurfaceTest, AWrittenImageReadsBackWithItsSizeAndReplacesAnOlderFileWhole) {
  testing_support::TempDir dir;
  fs::path file = dir.path() / "sprite.png";
  testing_support::WriteBytes(file, "an older image");

  platform::ImageSurface image(7, 3);
  ASSERT_TRUE(image.IsValid());
  ASSERT_TRUE(image.WriteToPng(testing_support::ProgramPath(file)));

  std::string bytes = testing_support::ReadBytes(file);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  platform::ImageSurface back = platform::ImageSurface::ReadPng(testing_support::ProgramPath(file));
  ASSERT_TRUE(back.IsValid());
  EXPECT_EQ(back.GetWidth(), 7);
  EXPECT_EQ(back.GetHeight(), 3);
  // Nothing of the writing is left beside the image.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ImageSurfaceTest, AWriteThatCannotTakeThePlaceLeavesWhatWasThere) {
  testing_support::TempDir dir;
  // The image's name is taken by a folder, which a file cannot replace.
  fs::path taken = dir.path() / "taken.png";
  fs::create_directory(taken);
  testing_support::WriteBytes(taken / "inside.txt", "kept");

  platform::ImageSurface image(2, 2);
  EXPECT_FALSE(image.WriteToPng(testing_support::ProgramPath(taken)));
  EXPECT_TRUE(fs::is_directory(taken));
  EXPECT_EQ(testing_support::ReadBytes(taken / "inside.txt"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  // A folder that does not exist is no place to write either.
  EXPECT_FALSE(image.WriteToPng(testing_support::ProgramPath(dir.path() / "missing" / "a.png")));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
