#include "app/CommandLine.h"
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/MessageBox.h"
#include "tests/app/ShopInstallation.h"

namespace {

std::string Captured(std::FILE* f) {
  std::rewind(f);
  std::string s;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, f)) s.append(buf, n);
  return s;
}

TEST(CommandLineTest, ModesAndTheirArguments) {
  EXPECT_EQ(ParseCommandLine({}).mode, CommandLine::Mode::Interactive);
  EXPECT_EQ(ParseCommandLine({"--help"}).mode, CommandLine::Mode::Interactive);

  CommandLine build = ParseCommandLine({"-b", "/srv/p/shop.zavk", "/srv/out"});
  EXPECT_EQ(build.mode, CommandLine::Mode::Build);
  EXPECT_TRUE(build.error.IsEmpty());
  EXPECT_EQ(build.projectFile, u"Z:\\srv\\p\\shop.zavk");
  EXPECT_EQ(build.outputFolder, u"Z:\\srv\\out");

  CommandLine open = ParseCommandLine({"-o", "/srv/p/shop.zavk"});
  EXPECT_EQ(open.mode, CommandLine::Mode::Open);
  EXPECT_EQ(open.projectFile, u"Z:\\srv\\p\\shop.zavk");

  EXPECT_FALSE(ParseCommandLine({"-b", "/srv/p/shop.zavk"}).error.IsEmpty());
  EXPECT_FALSE(ParseCommandLine({"-o"}).error.IsEmpty());
}

TEST(CommandLineTest, BuildModeOpensTheProjectOrSaysWhyItCouldNot) {
  apptest::ShopInstallation installation;
  ASSERT_NO_FATAL_FAILURE(installation.Install());
  const testing_support::TempDir& dir = installation.dir;
  std::filesystem::path sample = apptest::ShopInstallation::Sample();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CommandLine cmd = ParseCommandLine({"-b", (dir / "shop/shop.zavk").string(), (dir / "out").string()});
  EXPECT_EQ(RunBuildCommand(cmd, out, err), 0) << Captured(err);
  std::string report = Captured(out);
  EXPECT_NE(report.find("shop.zavk (" + std::to_string(std::filesystem::file_size(sample / "shop.zavk")) + " bytes)"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Project: shop, format 10.3, 4 tables, 1 connections"), std::string::npos) << report;
  EXPECT_NE(report.find("Output folder: Z:"), std::string::npos) << report;
  EXPECT_TRUE(std::filesystem::exists(dir / "shop/tmp/subversion/PAGES.sqlite")) << "the working copies were made";

  // Not a project this program can open: no root attributes, no language.
  testing_support::WriteBytes(dir / "p.zavk", "<?xml version=\"1.0\"?>\n<project/>\n");
  platform::ScriptedMessageBoxDriver boxes;
  CommandLine broken = ParseCommandLine({"-b", (dir / "p.zavk").string(), (dir / "out").string()});
  EXPECT_EQ(RunBuildCommand(broken, out, err), 1);
  EXPECT_NE(Captured(err).find("could not be opened"), std::string::npos);

  CommandLine missing = ParseCommandLine({"-b", (dir / "nope.zavk").string(), (dir / "out").string()});
  EXPECT_EQ(RunBuildCommand(missing, out, err), 1);
  EXPECT_NE(Captured(err).find("Cannot open the project file"), std::string::npos);
  std::fclose(out);
  std::fclose(err);
}

TEST(CommandLineTest, BuildModeReadsTheSampleTablesFromTheirDatabase) {
  InstallServices();
  apptest::ShopInstallation installation;
  ASSERT_NO_FATAL_FAILURE(installation.Install());
  const testing_support::TempDir& dir = installation.dir;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CommandLine cmd = ParseCommandLine({"-b", (dir / "shop/shop.zavk").string(), (dir / "out").string()});
  EXPECT_EQ(RunBuildCommand(cmd, out, err), 0) << Captured(err);
  std::string report = Captured(out);
  for (const char* line : {"Table customers: 5 columns read from shop.sqlite", "Table products: 4 columns read from shop.sqlite",
                           "Table orders: 4 columns read from shop.sqlite",
                           "Table order_details: 5 columns read from shop.sqlite"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }
  EXPECT_EQ(Captured(err), "");

  // Without its database the project still opens; each table says why its
  // structure is missing, and no empty database takes the file's place.
  std::filesystem::remove(dir / "shop/shop.sqlite");
  std::FILE* out2 = std::tmpfile();
  std::FILE* err2 = std::tmpfile();
  EXPECT_EQ(RunBuildCommand(cmd, out2, err2), 0);
  std::string errors = Captured(err2);
  EXPECT_NE(errors.find("Table customers: the structure could not be read from shop.sqlite: "), std::string::npos)
      << errors;
  EXPECT_EQ(Captured(out2).find("columns read from"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "shop/shop.sqlite"));
  for (std::FILE* f : {out, err, out2, err2}) std::fclose(f);
}

}  // namespace
