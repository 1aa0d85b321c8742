// The data folder and the registry, the help page, the desktop shortcut and the
// film copy (headless backend, fake registry, temporary folders).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/MACDEFPC.h"
#include "tests/platform/headless_fixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Keeps registry values in a map under "key|name", so tests can plant and inspect them directly.
// The error fields let a test make opening or flushing fail, and closes counts how often a write
// was finished.
class FakeRegistry : public RegistryStore {
 public:
  uint32_t ReadString(const char* key, const char* name, char* out, size_t capacity) override {
    auto it = values.find(std::string(key) + "|" + name);
    // Nonzero results are failures: 2 for a value that does not exist, 234 for one that does not
    // fit with its closing zero.
    if (it == values.end()) return 2;
    if (it->second.size() + 1 > capacity) return 234;
    std::strcpy(out, it->second.c_str());
    return 0;
  }
  uint32_t OpenForWrite(const char* key) override {
    // Remembered for WriteString, which gets only a name and so depends on the key opened last.
    key_ = key;
    return openError;
  }
  uint32_t WriteString(const char* name, const char* value) override {
    values[key_ + "|" + name] = value;
    return 0;
  }
  uint32_t Flush() override { return flushError; }
  void Close() override { ++closes; }

  std::map<std::string, std::string> values;
  uint32_t openError = 0, flushError = 0;
  int closes = 0;

 private:
  std::string key_;
};

// Puts the fake registry in place and gives every test the same program folder with no data folder
// or film source. Both flags are cleared so that the code uses the Skat key, the one key_ is built
// from.
class SystemVars : public HeadlessPlatform {
 protected:
  void SetUp() override {
    HeadlessPlatform::SetUp();
    previous_ = SetRegistry(&registry);
    std::strcpy(gPfadApplFolder, "/prog/kartolan/");
    std::strcpy(gPfadAppl, "/prog/kartolan/Kartolan.exe");
    gInstallFolderAtHarddisk[0] = '\0';
    gFilmSourceFolder[0] = '\0';
    gIsReroAbout = gIsSchaffAbout = 0;
  }
  void TearDown() override {
    // The registry object dies with the fixture, so the global pointer must be set back before
    // that.
    SetRegistry(previous_);
    HeadlessPlatform::TearDown();
  }
  FakeRegistry registry;
  RegistryStore* previous_ = nullptr;
  const std::string key_ = "SOFTWARE\\Varoraz\\Skat|pfad";
};

TEST_F(SystemVars, NoValueMeansTheProgramFolder) {
  char out[kPathSize];
  EXPECT_TRUE(GetRegistrationPfad(out));
  EXPECT_STREQ(out, "/prog/kartolan/");
  EXPECT_TRUE(sink.boxes.empty());
}

// The two paths differ in the case of the first letter only, so they count as the same folder. The
// registry's spelling wins: it gets its closing slash and is also copied into gPfadApplFolder.
TEST_F(SystemVars, SameFolderUpToTheFirstLetterAsksNothing) {
  std::strcpy(gPfadApplFolder, "c/prog/");
  registry.values[key_] = "C/prog";
  char out[kPathSize];
  GetRegistrationPfad(out);
  EXPECT_STREQ(out, "C/prog/");
  EXPECT_STREQ(gPfadApplFolder, "C/prog/");
  EXPECT_TRUE(sink.boxes.empty());
}

// Cancel keeps the registered folder for this call and writes nothing. OK returns the program
// folder and stores it without the closing slash, which is added again on reading. One close in
// total shows that only the OK path opened the key for writing.
TEST_F(SystemVars, ADifferentFolderIsOfferedForChange) {
  registry.values[key_] = "/daten";
  char out[kPathSize];
  sink.Answer(IDCANCEL);
  GetRegistrationPfad(out);
  EXPECT_STREQ(out, "/daten/");
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find("Der installierte Pfad"), std::string::npos);
  EXPECT_EQ(registry.values[key_], "/daten");

  sink.Answer(IDOK);
  GetRegistrationPfad(out);
  EXPECT_STREQ(out, "/prog/kartolan/");
  EXPECT_EQ(registry.values[key_], "/prog/kartolan");
  EXPECT_EQ(registry.closes, 1);
}

// A value that is too long is treated like a missing one, so the program folder is used.
TEST_F(SystemVars, OverlongValuesAreNotTaken) {
  registry.values[key_] = std::string(200, 'x');
  char out[kPathSize];
  GetRegistrationPfad(out);
  EXPECT_STREQ(out, "/prog/kartolan/");
}

TEST_F(SystemVars, WritingTheFolderAndItsFailures) {
  // The second argument picks the name of the language mark, "english" for 1 and "german" for 0.
  EXPECT_TRUE(SetRegistrationPfad("/d", 1, 1));
  EXPECT_EQ(registry.values["SOFTWARE\\Varoraz\\Skat|english"], "yes");
  EXPECT_TRUE(SetRegistrationPfad("/d", 0, 1));
  EXPECT_EQ(registry.values["SOFTWARE\\Varoraz\\Skat|german"], "yes");
  registry.flushError = 5;
  EXPECT_FALSE(SetRegistrationPfad("/d", 0, 0));
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].caption, "GetLastError");
  // flushError is still set, yet just one more box appears: a failed open ends the call before the
  // flush could be reported too.
  registry.openError = 5;
  EXPECT_FALSE(SetRegistrationPfad("/d", 0, 0));
  EXPECT_EQ(sink.boxes.size(), 2u);
  gIsSchaffAbout = 1;
  EXPECT_STREQ(RegistryKeyPath(), "SOFTWARE\\Varoraz\\Schaf");
  gIsSchaffAbout = 0;
  gIsReroAbout = 1;
  EXPECT_STREQ(RegistryKeyPath(), "SOFTWARE\\Varoraz\\Vierer3");
  gIsReroAbout = 0;
}

TEST_F(SystemVars, InitReadsFoldersAndTheStartTime) {
  // The seconds come from the clock's milliseconds: the fixture starts it at 5 seconds, and 3000
  // more give the 8 expected below.
  clock.Advance(3000);
  InitGlobalSystemVar();
  EXPECT_TRUE(gIsWindosNT);
  EXPECT_TRUE(gCanUseLongName);
  ASSERT_NE(gPfadAppl[0], '\0');
  size_t n = std::strlen(gPfadApplFolder);
  ASSERT_GT(n, 0u);
  // Other code appends file names directly to the folder, so it must end with the separator.
  EXPECT_EQ(gPfadApplFolder[n - 1], kPathSep);
  EXPECT_EQ(std::strncmp(gPfadAppl, gPfadApplFolder, n), 0);
  // The registry holds no value here, so the data folder falls back to the program folder.
  EXPECT_STREQ(gInstallFolderAtHarddisk, gPfadApplFolder);
  EXPECT_EQ(gProgStartTicks, TickCount());
  EXPECT_EQ(gProgStartSeconds, 8u);
}

TEST_F(SystemVars, HelpPageFromTheDataFolderThenTheProgramFolderThenTheWeb) {
  TempDir data, prog;
  std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s/", data.Path().string().c_str());
  std::snprintf(gPfadApplFolder, kPathSize, "%s/", prog.Path().string().c_str());
  // A reference to the live list, so later calls show up in it. It records attempts, including
  // those the shell refuses.
  auto& opened = headless::OpenedDocuments();

  ShowHelpPage(nullptr, 0, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://www.varoraz.de/kd/skat/d/handbuch.htm");

  std::ofstream(prog.File("handbuch.htm")) << "x";
  ShowHelpPage(nullptr, 0, 154);
  EXPECT_EQ(opened.back(), prog.File("handbuch.htm"));
  // The page now exists in both folders, and the data folder goes first.
  std::ofstream(data.File("handbuch.htm")) << "x";
  ShowHelpPage(nullptr, 0, 1);
  EXPECT_EQ(opened.back(), data.File("handbuch.htm"));

  gEnglischVers = 1;
  opened.clear();
  ShowHelpPage(nullptr, 0, 1);
  EXPECT_EQ(opened.back(), "https://www.varoraz.de/kd/skat/e/Book.htm");
  std::ofstream(prog.File("Book.htm")) << "x";
  // The file exists but the shell fails to open it, so the web page is tried next. Counted from
  // the clear above, that makes three entries: web, file, web.
  headless::SetShellOpenFails(true);  // the shell cannot find it after all
  ShowHelpPage(nullptr, 0, 1);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[1], prog.File("Book.htm"));
  EXPECT_EQ(opened[2], "https://www.varoraz.de/kd/skat/e/Book.htm");
}

TEST_F(SystemVars, DesktopShortcut) {
  headless::SetDesktopFolder("/home/u/Desktop/");
  // This answer serves the first question only. The second call gets the sink's default answer,
  // which accepts.
  sink.Answer(IDCANCEL);
  ApplAliasToDesktop();
  EXPECT_TRUE(headless::Shortcuts().empty());
  ApplAliasToDesktop();
  ASSERT_EQ(headless::Shortcuts().size(), 1u);
  const headless::Shortcut& s = headless::Shortcuts()[0];
  // The link is named after the whole program file name, including its ".exe".
  EXPECT_EQ(s.file, "/home/u/Desktop/Kartolan.exe.lnk");
  EXPECT_EQ(s.target, "/prog/kartolan/Kartolan.exe");
  EXPECT_EQ(s.workingDirectory, "/prog/kartolan/");
  EXPECT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(CreateShortcut("/x", nullptr), -1);
}

// The source tree is built from FilmCopyPlan itself, so the test follows the plan, while the
// expected total and a few full paths are written out to catch a wrong plan.
TEST_F(SystemVars, FilmCopyCopiesTheSkatFilesAndStopsAtTheFirstMissingOne) {
  TempDir medium, prog;
  std::snprintf(gFilmSourceFolder, kPathSize, "%s", medium.Path().string().c_str());
  std::snprintf(gPfadApplFolder, kPathSize, "%s/", prog.Path().string().c_str());
  int files = 0;
  for (const FilmPart& part : FilmCopyPlan(true)) {
    fs::path dir = medium.Path() / "film";
    // An empty part or size adds no folder level.
    if (part.part[0] != '\0') dir /= part.part;
    if (part.size[0] != '\0') dir /= part.size;
    // Taken by value because the loop below eats the name from the front.
    for (std::string name : part.names) {
      fs::path file = dir;
      // Colons separate folders inside a name: "R1:a.sor" becomes the folder R1 and the file
      // a.sor.
      for (size_t colon; (colon = name.find(':')) != std::string::npos; name.erase(0, colon + 1))
        file /= name.substr(0, colon);
      fs::create_directories(file);
      std::ofstream(file / name) << name;
      ++files;
    }
  }
  // 42 + 30 + 27 + 210 + 120 = 429 files. The names must be distinct, or the count of copied files
  // below would be smaller.
  EXPECT_EQ(files, 3 * 14 + 3 * 10 + 27 + 3 * 70 + 3 * 40);
  EXPECT_TRUE(CopyFilmFolderToApplFolder());
  EXPECT_TRUE(sink.boxes.empty());
  fs::path copied = prog.Path() / "film" / "Person3" / "G792" / "R6" / "Ve2PeR6S.sor";
  EXPECT_TRUE(fs::exists(copied));
  EXPECT_TRUE(fs::exists(prog.Path() / "film" / "Vorraum" / "G636" / "Reden Ende.sor"));
  EXPECT_TRUE(fs::exists(prog.Path() / "film" / "Beide" / "G1016" / "R1" / "AsS3P1R1.sor"));
  EXPECT_FALSE(fs::exists(prog.Path() / "film" / "Person4"));
  int copiedFiles = 0;
  for (auto& e : fs::recursive_directory_iterator(prog.Path() / "film"))
    if (e.is_regular_file()) ++copiedFiles;
  EXPECT_EQ(copiedFiles, files);

  // A second copy overwrites; a missing source file ends it with the system text.
  fs::remove(medium.Path() / "film" / "Beide" / "G792" / "R1" / "Kop1PeR1.sor");
  EXPECT_FALSE(CopyFilmFolderToApplFolder());
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].caption, "GetLastError");

  // The medium still lacks one file, so a copy would have added an error box. A single new box
  // shows that Cancel stopped at the question.
  sink.Answer(IDCANCEL);
  CopyFilmFolderDLOG();
  EXPECT_EQ(sink.boxes.size(), 2u);
}

}  // namespace

// The fixture's unnamed namespace is closed above, but its names stay visible to the end of this
// file.
TEST_F(SystemVars, WithoutAClipFolderNothingIsOfferedAskedOrMade) {
  TempDir dir;
  const fs::path medium = dir.Path() / "medium", prog = dir.Path() / "prog";
  fs::create_directories(medium);
  fs::create_directories(prog);
  std::snprintf(gFilmSourceFolder, kPathSize, "%s", medium.string().c_str());
  std::snprintf(gPfadApplFolder, kPathSize, "%s/", prog.string().c_str());
  EXPECT_FALSE(FilmSourceExists());
  // If the dialog did ask, this answer would let the copy start, and the checks below would notice
  // it.
  sink.Answer(IDOK);
  CopyFilmFolderDLOG();
  EXPECT_FALSE(CopyFilmFolderToApplFolder());
  // The text after the check is evaluated only when it fails, so boxes[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].caption << ": " << sink.boxes[0].text;
  EXPECT_FALSE(fs::exists(prog / "film"));
  // A file of that name is no clip folder either.
  std::ofstream(medium / "film") << "x";
  EXPECT_FALSE(FilmSourceExists());
  fs::remove(medium / "film");
  // An empty folder is enough, since only its existence is tested and not its contents.
  fs::create_directories(medium / "film");
  EXPECT_TRUE(FilmSourceExists());
  // Without a medium the data folder is the source.
  gFilmSourceFolder[0] = '\0';
  // The program folder doubles as data folder here. It has no film folder yet, because the refused
  // copy above made none.
  std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s/", prog.string().c_str());
  EXPECT_FALSE(FilmSourceExists());
  fs::create_directories(prog / "film");
  EXPECT_TRUE(FilmSourceExists());
}
