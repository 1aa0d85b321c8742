// System variables, the data folder kept in the registry, the help page, the
// desktop shortcut and the film copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PCTypes.h"

constexpr int kPathSize = 256;
// The largest "pfad" registry value accepted, in bytes with its terminator.
constexpr size_t kRegPathValueMax = 128;

#ifdef _WIN32
constexpr char kPathSep = '\\';
#else
constexpr char kPathSep = '/';
#endif

extern unsigned char gIsWindos31, gIsWindos95, gIsWindosNT, gIsWindos2000, gIsWindosXP;
extern unsigned char gCanUseLongName;
extern char gPfadAppl[kPathSize];
extern char gPfadApplFolder[kPathSize];
extern char gInstallFolderAtHarddisk[kPathSize];
// When InitGlobalSystemVar ran: the tick count and the seconds of GetDateTime.
extern uint32_t gProgStartTicks;
extern uint32_t gProgStartSeconds;
// The folder holding the folder "film" on the distribution medium (the film
// copy's source); empty: the data folder.
extern char gFilmSourceFolder[kPathSize];

void InitGlobalSystemVar();
unsigned char GetRegistrationPfad(char* out);
unsigned char SetRegistrationPfad(const char* path, unsigned char english, unsigned char withLanguage);
void ShowHelpPage(HWND owner, int32_t, int32_t kind);
void ApplAliasToDesktop();
void CreateDesktopAlias(const char* folder, const char* program);
void GetDesktopPfad(char* out);
void CopyFilmFolderDLOG();
// True when the clip source (the folder "film" beside the program or on the
// distribution medium) exists: only then can clips be installed.
bool FilmSourceExists();
unsigned char CopyFilmFolderToApplFolder();

struct tagShellLinkInfo {
  const char* targetPath = "";
  const char* description = "";
  const char* arguments = "";
  const char* workingDirectory = "";
  const char* iconPath = "";
  int32_t iconIndex = 0;
  int32_t showCommand = 0;
  int32_t hotKey = 0;
};
int16_t CreateShortcut(const char* folder, const tagShellLinkInfo* info);

#ifdef _WIN32
struct IShellLinkA;
// The system shell-link object.
class CShellLink {
 public:
  CShellLink();
  virtual ~CShellLink();
  int CreateShortcut(const char* folder, const tagShellLinkInfo* info);

 private:
  IShellLinkA* link_;
  long result_;  // of the last COM call
  bool comStarted_;
};
#endif

// ---------------------------------------------------------------------------
// The registry as the data-folder logic sees it; tests install a fake.

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;
  // Reads the string value `name` of `key` (at most `capacity` bytes including the
  // terminator, always terminated). Returns 0 or the system error (2: missing).
  virtual uint32_t ReadString(const char* key, const char* name, char* out, size_t capacity) = 0;
  // Creates or opens `key` for writing. Returns 0 or the system error.
  virtual uint32_t OpenForWrite(const char* key) = 0;
  virtual uint32_t WriteString(const char* name, const char* value) = 0;
  virtual uint32_t Flush() = 0;
  virtual void Close() = 0;
};
RegistryStore& CurrentRegistry();
// Installs a registry (null restores the system's); returns the previous one.
RegistryStore* SetRegistry(RegistryStore* registry);

// The registry key of the running game ("SOFTWARE\Varoraz\Skat", ...).
const char* RegistryKeyPath();

// The file name of a shortcut to `target` in `folder`: the folder without trailing
// separators, one separator, the target's file name, ".lnk".
std::string ShortcutFileName(const char* folder, const char* target);

// The local help page: "handbuch.htm" (English "Book.htm") in the data folder
// when it is there, else in the program folder; empty when neither has it.
std::string LocalHelpPage(bool english);
// The path of the web manual on the maker's site.
const char* WebHelpPath(bool english);
extern const char* const kWebHelpHost;

// The film copy: every part to copy, in order (part, size, names of 33 bytes).
struct FilmPart {
  const char* part;  // "" for none
  const char* size;  // "" for none
  std::vector<std::string> names;
};
// The parts for Skat (three players) or for the four-player games.
std::vector<FilmPart> FilmCopyPlan(bool skat);
// The film list n (1..7).
std::vector<std::string> FilmList(int n);
unsigned char CopyOnePart(const char* part, const char* size, const char (*names)[33], int32_t count);
