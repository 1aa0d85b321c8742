// System variables, the data folder in the machine's registry, the help page and
// the shortcut file, on wine64.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "tests/support/TempDir.h"

namespace {

// Only turns slashes into backslashes on a copy; it adds neither a drive letter nor a closing
// backslash, so "/tmp/a" becomes "\tmp\a" and callers append what they need.
std::string Win(const std::string& path) {
  std::string w = path;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

// Keeps the registry value "pfad" of the test run's prefix as it was.
class RegistryGuard {
 public:
  // ReadString reports success as 0. had_ keeps a missing value apart from an empty one, so that
  // the destructor deletes the value instead of writing an empty string.
  RegistryGuard() {
    char value[kRegPathValueMax];
    had_ = CurrentRegistry().ReadString(RegistryKeyPath(), "pfad", value, sizeof value) == 0;
    if (had_) saved_ = value;
  }
  ~RegistryGuard() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, RegistryKeyPath(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (had_)
      RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(saved_.c_str()),
                     static_cast<DWORD>(saved_.size() + 1));
    else
      RegDeleteValueA(key, "pfad");
    RegDeleteValueA(key, "german");
    RegCloseKey(key);
  }

 private:
  bool had_ = false;
  std::string saved_;
};

// Needs InitGlobalSystemVar first, which fills the globals checked here. The folder, including its
// closing backslash, must be an exact prefix of the program's full path.
TEST(Win32System, VersionAndProgramFolder) {
  InitGlobalSystemVar();
  EXPECT_TRUE(gIsWindosNT);
  EXPECT_FALSE(gIsWindos31);
  EXPECT_TRUE(gCanUseLongName);
  std::string program = gPfadAppl;
  // With more than four characters, size() - 4 below cannot wrap around.
  ASSERT_GT(program.size(), 4u);
  EXPECT_EQ(program.substr(program.size() - 4), ".exe");
  size_t n = std::strlen(gPfadApplFolder);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(gPfadApplFolder[n - 1], '\\');
  EXPECT_EQ(program.compare(0, n, gPfadApplFolder), 0);
  EXPECT_NE(gInstallFolderAtHarddisk[0], '\0');
}

// The steps build on each other: the folder written first is the one read back in the next two
// parts, until the overlong value replaces it. The guard is declared first and so destroyed last,
// after all registry writes.
TEST(Win32System, DataFolderInTheRegistry) {
  RegistryGuard guard;
  ScopedRecordingSink sink;
  TempDir data;
  std::string folder = Win(data.Path().string());
  // A Unix path has no drive letter; Wine by default maps the root directory to Z:, so "\tmp\x"
  // becomes "Z:\tmp\x".
  if (folder.size() > 1 && folder[1] != ':') folder = "Z:" + folder;
  ASSERT_TRUE(SetRegistrationPfad(folder.c_str(), 0, 1));
  EXPECT_TRUE(sink.boxes.empty());

  char value[kRegPathValueMax];
  ASSERT_EQ(CurrentRegistry().ReadString(RegistryKeyPath(), "pfad", value, sizeof value), 0u);
  EXPECT_EQ(folder, value);
  ASSERT_EQ(CurrentRegistry().ReadString(RegistryKeyPath(), "german", value, sizeof value), 0u);
  EXPECT_STREQ(value, "yes");

  // The same folder with a lower-case drive letter: no question.
  std::string saved = gPfadApplFolder;
  // The registry holds the folder without a closing backslash while the program folder has one.
  // The result must carry the backslash and keep the stored spelling of the drive letter.
  std::string program = folder + "\\";
  program[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(program[0])));
  std::strcpy(gPfadApplFolder, program.c_str());
  char out[kPathSize];
  GetRegistrationPfad(out);
  EXPECT_EQ(std::string(out), folder + "\\");
  EXPECT_TRUE(sink.boxes.empty());

  // Another program folder: the question, answered with Cancel.
  std::strcpy(gPfadApplFolder, "C:\\anderswo\\");
  // The answer has to be queued before the call that asks. Cancel keeps the registry's folder, and
  // since no box was recorded before, a count of 1 means exactly one question.
  sink.Answer(IDCANCEL);
  GetRegistrationPfad(out);
  EXPECT_EQ(std::string(out), folder + "\\");
  EXPECT_EQ(sink.boxes.size(), 1u);

  // An overlong value is not taken.
  std::string longValue(300, 'x');
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, RegistryKeyPath(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  // 301 is the 300 characters plus the terminating zero. The result is then expected to be the
  // program folder.
  RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(longValue.c_str()), 301);
  RegCloseKey(key);
  GetRegistrationPfad(out);
  EXPECT_STREQ(out, "C:\\anderswo\\");
  // The guard restores the registry only, so the global folder is put back by hand.
  std::strcpy(gPfadApplFolder, saved.c_str());
}

// Expects 1 on success and -1 for a null info. The link is named after the last part of the target
// with its extension kept: "notepad.exe" gives "notepad.exe.lnk".
TEST(Win32System, ShortcutFile) {
  TempDir folder;
  std::string target = gPfadAppl[0] != '\0' ? gPfadAppl : "C:\\windows\\notepad.exe";
  tagShellLinkInfo info;
  // info stores a pointer into target, so target must stay unchanged until CreateShortcut returns.
  info.targetPath = target.c_str();
  info.workingDirectory = "C:\\";
  EXPECT_EQ(CreateShortcut(folder.Path().string().c_str(), &info), 1);
  std::string file = target.substr(target.find_last_of('\\') + 1) + ".lnk";
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / file)) << file;
  EXPECT_EQ(CreateShortcut(folder.Path().string().c_str(), nullptr), -1);

  char desktop[kPathSize];
  GetDesktopPfad(desktop);
  EXPECT_NE(desktop[0], '\0');
  EXPECT_NE(GetFileAttributesA(desktop), INVALID_FILE_ATTRIBUTES);
}

// Replaces the shell's "open" command for .htm pages for the lifetime of the
// object, so that opening a page only writes the page's name into a file.
class HtmOpenCommand {
 public:
  // Finds the class name registered for .htm, registering "htmlfile" if there is none, then saves
  // that class's open command and replaces it. The shell puts the page's path in place of %1, and
  // cmd's echo sends it to the marker file.
  explicit HtmOpenCommand(const std::string& marker) {
    char progId[128] = "htmlfile";
    LONG size = sizeof progId;
    hadExtension_ = RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", progId, &size) == ERROR_SUCCESS && progId[0] != '\0';
    if (!hadExtension_) {
      // Set again because the query may have succeeded with an empty name, leaving progId empty.
      std::strcpy(progId, "htmlfile");
      RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, progId, static_cast<DWORD>(std::strlen(progId)));
    }
    key_ = std::string(progId) + "\\shell\\open\\command";
    char old[1024];
    LONG oldSize = sizeof old;
    had_ = RegQueryValueA(HKEY_CLASSES_ROOT, key_.c_str(), old, &oldSize) == ERROR_SUCCESS;
    if (had_) saved_ = old;
    std::string command = "C:\\windows\\system32\\cmd.exe /c echo %1> \"" + marker + "\"";
    RegSetValueA(HKEY_CLASSES_ROOT, key_.c_str(), REG_SZ, command.c_str(), static_cast<DWORD>(command.size()));
  }
  ~HtmOpenCommand() {
    if (had_)
      RegSetValueA(HKEY_CLASSES_ROOT, key_.c_str(), REG_SZ, saved_.c_str(), static_cast<DWORD>(saved_.size()));
    // The .htm key goes only if the constructor made it; an existing registration stays.
    if (!hadExtension_) RegDeleteKeyA(HKEY_CLASSES_ROOT, ".htm");
  }

 private:
  std::string key_, saved_;
  bool had_ = false;
  bool hadExtension_ = false;
};

// The page exists in the data folder alone and the program folder is empty, so a hit can only come
// from the data folder.
TEST(Win32System, HelpPageFromTheDataFolder) {
  TempDir data, prog, out;
  std::string marker = Win(out.File("opened.txt"));
  std::string dataFolder = Win(data.Path().string()) + "\\";
  std::string saved = gInstallFolderAtHarddisk, savedProgram = gPfadApplFolder;
  std::strcpy(gInstallFolderAtHarddisk, dataFolder.c_str());
  std::strcpy(gPfadApplFolder, (Win(prog.Path().string()) + "\\").c_str());
  std::FILE* page = std::fopen((dataFolder + "handbuch.htm").c_str(), "w");
  ASSERT_NE(page, nullptr);
  std::fputs("<html></html>", page);
  std::fclose(page);
  EXPECT_EQ(LocalHelpPage(false), dataFolder + "handbuch.htm");
  EXPECT_EQ(LocalHelpPage(true), "");
  char line[512] = "";
  {
    // The block keeps the replaced command in force until the wait is over; its end restores the
    // registry.
    HtmOpenCommand command(marker);
    ShowHelpPage(nullptr, 0, 1);
    // The command runs in a process of its own: wait for its line.
    for (int i = 0; i < 200 && std::strstr(line, ".htm") == nullptr; ++i) {
      // At most 200 rounds of 50 ms, about ten seconds, before the check below fails.
      Sleep(50);
      if (std::FILE* f = std::fopen(marker.c_str(), "r")) {
        // The redirection can create the file before echo has written to it, so an empty read
        // resets line and the loop tries again.
        if (std::fgets(line, sizeof line, f) == nullptr) line[0] = '\0';
        std::fclose(f);
      }
    }
  }
  EXPECT_NE(std::strstr(line, "handbuch.htm"), nullptr) << line;
  std::strcpy(gInstallFolderAtHarddisk, saved.c_str());
  std::strcpy(gPfadApplFolder, savedProgram.c_str());
}

}  // namespace
