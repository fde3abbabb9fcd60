#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/system/Registry.h"
#include "platform/MessageBox.h"
#include "tests/support/TestSupport.h"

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
  testing_support::TempDir dir;
  // The shipped installation files (the language list) stand for the
  // program's installation folder.
  testing_support::ScopedEnv env;
  env.Set("QUARNELLE_MACHINE_REGISTRY", (dir / "machine-registry.json").string());
  env.Set("HOME", (dir / "home").string());
  CRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3"));
  ASSERT_TRUE(registry.WriteString(u"InstallationPath",
                                   testing_support::ProgramPath(testing_support::TestDir().parent_path() / "install")));
  registry.Close();

  std::filesystem::path sample = testing_support::TestDir().parent_path() / "samples/shop";
  std::filesystem::create_directories(dir / "shop/subversion");
  for (const char* name : {"shop.zavk", "shop.sqlite", "subversion/PAGES.sqlite"}) {
    std::filesystem::copy_file(sample / name, dir / "shop" / name);
  }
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

}  // namespace
