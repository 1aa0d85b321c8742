// System variables, the data folder in the registry, the help page, the desktop
// shortcut and the film copy.
#include "platform/SystemVars.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "platform/Backend.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"

// Collects what the program needs to know about its surroundings and does the work that depends on
// its folders: help page, desktop shortcut and film copy. InitGlobalSystemVar has to run first,
// because it fills gPfadApplFolder and gInstallFolderAtHarddisk, from which the later paths are
// built. The data folder is read and written through CurrentRegistry, which SetRegistry can
// redirect. For the film copy, FilmCopyPlan combines name lists with folders, and CopyOnePart
// creates those folders and copies the files one by one.
unsigned char gIsWindos31 = 0, gIsWindos95 = 0, gIsWindosNT = 0, gIsWindos2000 = 0, gIsWindosXP = 0;
unsigned char gCanUseLongName = 0;
char gPfadAppl[kPathSize] = {};
char gPfadApplFolder[kPathSize] = {};
char gInstallFolderAtHarddisk[kPathSize] = {};
uint32_t gProgStartTicks = 0;
uint32_t gProgStartSeconds = 0;
char gFilmSourceFolder[kPathSize] = {};

const char* const kWebHelpHost = "https://www.varoraz.de";

namespace {

RegistryStore* gInstalledRegistry = nullptr;

// Cuts text that is too long and always terminates it; capacity must be at least 1.
void CopyBounded(char* out, const char* text, size_t capacity) {
  size_t n = std::strlen(text);
  if (n >= capacity) n = capacity - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
}

void AppendBounded(char* out, const char* text, size_t capacity) {
  size_t used = std::strlen(out);
  // A full buffer is left as it is. Otherwise the remaining room, terminator included, becomes the
  // limit of the copy.
  if (used + 1 >= capacity) return;
  CopyBounded(out + used, text, capacity - used);
}

bool IsSep(char c) { return c == '\\' || c == '/'; }

void AppendSep(std::string* path) {
  if (!path->empty() && !IsSep(path->back())) path->push_back(kPathSep);
}

}  // namespace

RegistryStore& CurrentRegistry() {
  return gInstalledRegistry != nullptr ? *gInstalledRegistry : backend::SystemRegistry();
}

RegistryStore* SetRegistry(RegistryStore* registry) {
  RegistryStore* previous = gInstalledRegistry;
  gInstalledRegistry = registry;
  return previous;
}

// Each game has its own key; with neither flag set the Skat key is used.
const char* RegistryKeyPath() {
  if (gIsReroAbout) return "SOFTWARE\\Varoraz\\Vierer3";
  if (gIsSchaffAbout) return "SOFTWARE\\Varoraz\\Schaf";
  return "SOFTWARE\\Varoraz\\Skat";
}

void InitGlobalSystemVar() {
  uint32_t platform = 0, major = 0, minor = 0;
  gIsWindos31 = gIsWindos95 = gIsWindosNT = gIsWindos2000 = gIsWindosXP = 0;
  if (backend::WindowsVersion(&platform, &major, &minor)) {
    gIsWindos31 = platform == 0;
    gIsWindos95 = platform == 1;
    gIsWindosNT = platform == 2;
    // The NT flag stays set beside the more exact one: version 5.1 sets both gIsWindosNT and
    // gIsWindosXP.
    if (gIsWindosNT) {
      gIsWindosXP = major == 5 && minor == 1;
      gIsWindos2000 = major == 5 && minor == 0;
    }
  } else {
    // When no version can be read, the oldest system is assumed.
    gIsWindos31 = 1;
  }
  gCanUseLongName = backend::MaxFileNameLengthOfDriveC() >= 255;
  backend::ModuleFileName(gPfadAppl, kPathSize);
  CopyBounded(gPfadApplFolder, gPfadAppl, kPathSize);
  char* last = nullptr;
  for (char* p = gPfadApplFolder; *p != '\0'; ++p)
    if (IsSep(*p)) last = p;
  // The closing separator is kept: "C:\Games\Skat.exe" gives "C:\Games\". Code that appends to
  // gPfadApplFolder relies on it.
  if (last != nullptr) last[1] = '\0';
  // Must follow the lines above, since it compares with gPfadApplFolder and falls back on it.
  GetRegistrationPfad(gInstallFolderAtHarddisk);
  gProgStartTicks = TickCount();
  GetDateTime(&gProgStartSeconds);
}

unsigned char GetRegistrationPfad(char* out) {
  char value[kRegPathValueMax];
  // Without a stored value the program's own folder serves as the data folder, and nothing is
  // written.
  if (CurrentRegistry().ReadString(RegistryKeyPath(), "pfad", value, sizeof value) != 0) {
    CopyBounded(out, gPfadApplFolder, kPathSize);
    return 1;
  }
  CopyBounded(out, value, kPathSize);
  char sep[2] = {kPathSep, '\0'};
  // The registry value is stored without a closing separator. Adding it here gives the same form
  // as gPfadApplFolder, which the comparison below needs.
  AppendBounded(out, sep, kPathSize);
  // Only the first character, normally the drive letter, is made equal in case: a stored
  // "c:\Games" matches "C:\Games\", but "c:\games" does not.
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  gPfadApplFolder[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(gPfadApplFolder[0])));
  if (std::strcmp(out, gPfadApplFolder) == 0) return 1;
  // The registry names another folder than the one the program runs from. On OK the program's
  // folder is adopted and stored; otherwise the registry's folder stays in out.
  if (Mac_NoteOK(1000, 281, "")) {
    CopyBounded(out, gPfadApplFolder, kPathSize);
    size_t n = std::strlen(out);
    // Removed for storing and added again afterwards, so the registry and out each keep their own
    // form.
    if (n > 0 && IsSep(out[n - 1])) out[n - 1] = '\0';
    SetRegistrationPfad(out, 0, 0);
    AppendBounded(out, sep, kPathSize);
  }
  return 1;
}

unsigned char SetRegistrationPfad(const char* path, unsigned char english, unsigned char withLanguage) {
  RegistryStore& registry = CurrentRegistry();
  uint32_t error = registry.OpenForWrite(RegistryKeyPath());
  if (error != 0) {
    PCSys_Error(error);
    return 0;
  }
  error = registry.WriteString("pfad", path);
  // A failed write is shown, but the remaining steps still run so that the key is flushed and
  // closed. The result depends on the flush alone.
  if (error != 0) PCSys_Error(error);
  if (withLanguage) {
    error = registry.WriteString(english ? "english" : "german", "yes");
    if (error != 0) PCSys_Error(error);
  }
  error = registry.Flush();
  unsigned char ok = error == 0;
  if (error != 0) PCSys_Error(error);
  registry.Close();
  return ok;
}

std::string LocalHelpPage(bool english) {
  const char* name = english ? "Book.htm" : "handbuch.htm";
  // The data folder is searched before the program folder; an empty result means that neither has
  // the page.
  for (const char* folder : {static_cast<const char*>(gInstallFolderAtHarddisk),
                             static_cast<const char*>(gPfadApplFolder)}) {
    if (folder[0] == '\0') continue;
    std::string path = folder;
    AppendSep(&path);
    path += name;
    if (backend::FileExists(path.c_str())) return path;
  }
  return std::string();
}

const char* WebHelpPath(bool english) {
  if (gIsReroAbout) return english ? "/kd/rero/e/Book.htm" : "/kd/rero/d/handbuch.htm";
  if (gIsSchaffAbout) return english ? "/kd/schaf/Book.htm" : "/kd/schaf/handbuch.htm";
  return english ? "/kd/skat/e/Book.htm" : "/kd/skat/d/handbuch.htm";
}

void ShowHelpPage(HWND owner, int32_t, int32_t) {
  bool english = gEnglischVers != 0;
  std::string local = LocalHelpPage(english);
  // 2 is the system's code for a file not found. Using it for a missing local page sends both
  // cases to the web page, while any other result ends here.
  intptr_t result = local.empty() ? 2 : backend::ShellOpen(owner, local.c_str());
  if (result == 2) {
    std::string web = std::string(kWebHelpHost) + WebHelpPath(english);
    backend::ShellOpen(owner, web.c_str());
  }
}

std::string ShortcutFileName(const char* folder, const char* target) {
  std::string name = folder != nullptr ? folder : "";
  while (!name.empty() && IsSep(name.back())) name.pop_back();
  // Closing separators were stripped first, so exactly one follows the folder: "C:\Desktop\" and
  // "C:\Games\Skat.exe" give "C:\Desktop\Skat.exe.lnk" where kPathSep is a backslash.
  name.push_back(kPathSep);
  const char* file = target != nullptr ? target : "";
  for (const char* p = file; *p != '\0'; ++p)
    if (IsSep(*p)) file = p + 1;
  name += file;
  name += ".lnk";
  return name;
}

int16_t CreateShortcut(const char* folder, const tagShellLinkInfo* info) {
  if (info == nullptr || folder == nullptr) return -1;
  return backend::SaveShortcut(folder, info);
}

void GetDesktopPfad(char* out) {
  out[0] = '\0';
  // A failed lookup may have left something in out; emptying it lets CreateDesktopAlias recognise
  // the failure.
  if (!backend::DesktopFolder(out, kPathSize)) out[0] = '\0';
}

void CreateDesktopAlias(const char* folder, const char* program) {
  char desktop[kPathSize];
  GetDesktopPfad(desktop);
  tagShellLinkInfo info;
  info.targetPath = program;
  info.workingDirectory = folder;
  // Only a result of 1 counts as success. The empty-folder test comes first, so no shortcut is
  // tried without a desktop folder.
  if (desktop[0] == '\0' || CreateShortcut(desktop, &info) != 1) Mac_Stop(1000, 286, "");
}

void ApplAliasToDesktop() {
  if (Mac_NoteOK(1000, 287, "")) CreateDesktopAlias(gPfadApplFolder, gPfadAppl);
}

// ---------------------------------------------------------------------------
// Film copy

namespace {

const char* const kRoomNames1[14] = {"AsS3P1R", "AsS3P2R", "AsS3P3R", "AsS3P6R", "Au3PeR",  "Aus3P1R", "Aus3P2R",
                                     "Aus3P3R", "Aus3P6R", "Kop1PeR", "Kop3PeR", "MiHerrR", "Red1PeR", "Red3PeR"};

// A name pattern with "#" standing for the room number.
std::string Room(const char* pattern, int n) {
  std::string s;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p == '#')
      s += std::to_string(n);
    else
      s.push_back(*p);
  }
  // "SAu1P1R#" with room 3 gives "R3:SAu1P1R3.sor". The colon separates folder levels and is
  // resolved in CopyOnePart.
  return "R" + std::to_string(n) + ":" + s + ".sor";
}

const char* const kSkatRoom[8] = {"Au1PeR#S", "MiLDaR#S", "SAu1P1R#", "SAu1P2R#",
                                  "SAu1P3R#", "SAu1P6R#", "Ve1PeR#S", "Ve2PeR#S"};
const char* const kSkatRoom1[10] = {"Au1PeR1S", "AuIchRUV", "MiLDaR1S", "SAu1P1R1", "SAu1P2R1",
                                    "SAu1P3R1", "SAu1P6R1", "Ve1PeR1S", "Ve2PeR1S", "VeIchRUV"};
const char* const kFourRoom[17] = {"Au1PeR#D", "Au2PeR#D", "Aus1P1R#", "Aus1P2R#", "Aus1P3R#", "Aus1P6R#",
                                   "Aus2P1R#", "Aus2P2R#", "Aus2P3R#", "Aus2P6R#", "Kop2PeR#", "MiLDaR#",
                                   "MiRDaR#",  "Red2PeR#", "Ve1PeR#D", "Ve2PeR#D", "Ve3PeR#D"};

const char* const kSizes[3] = {"G636", "G792", "G1016"};

}  // namespace

// Lists 1 to 3 cover room 1, lists 5 to 7 the same groups for rooms 2 to 6, and list 4 the films
// outside the rooms. An unknown number gives an empty list.
std::vector<std::string> FilmList(int n) {
  std::vector<std::string> names;
  switch (n) {
    case 1:
    case 5:
      // List 1 runs over room 1 only and gives 14 names; list 5 runs over rooms 2 to 6 and gives
      // 70.
      for (int room = n == 1 ? 1 : 2; room <= (n == 1 ? 1 : 6); ++room)
        for (const char* base : kRoomNames1) names.push_back(Room((std::string(base) + "#").c_str(), room));
      break;
    case 2:
      for (const char* name : kSkatRoom1) names.push_back(Room(name, 1));
      break;
    case 6:
      for (int room = 2; room <= 6; ++room)
        for (const char* name : kSkatRoom) names.push_back(Room(name, room));
      break;
    case 3:
      for (const char* name : kFourRoom) {
        names.push_back(Room(name, 1));
        // Room 1 has two extra films, this one and the one after the loop, so list 3 holds 17 + 2
        // = 19 names.
        if (std::strcmp(name, "Au2PeR#D") == 0) names.push_back(Room("AuIchRA", 1));
      }
      names.push_back(Room("VeIchRAD", 1));
      break;
    case 7:
      for (int room = 2; room <= 6; ++room)
        for (const char* name : kFourRoom) names.push_back(Room(name, room));
      break;
    case 4: {
      // The umlaut is written as its single Windows-1252 byte, so the name does not depend on the
      // encoding of the source.
      const char* movies[12] = {"AusgeschiedenMovieEng", "FeiglingMovieEng", "HarryMovieEng",
                                "TrinkenMovieEng",       "PleiteMovieEng",   "AusgeschiedenMovie",
                                "faust",                 "FeiglingMovie",    "HarryMovie",
                                "Kopfsch\xFCtteln",      "PleiteMovie",      "TrinkenMovie"};
      for (const char* m : movies) names.push_back(std::string(m) + ".sor");
      const char* scenes[5] = {"Katze", "Reden Ende", "Reden", "Schauen", "Skelett"};
      // These names carry two folder levels, such as "Vorraum:G636:Katze.sor".
      for (const char* size : {"G1016", "G636", "G792"})
        for (const char* scene : scenes) names.push_back(std::string("Vorraum:") + size + ":" + scene + ".sor");
      break;
    }
    default:
      break;
  }
  return names;
}

std::vector<FilmPart> FilmCopyPlan(bool skat) {
  std::vector<FilmPart> plan;
  for (const char* size : kSizes) plan.push_back({"Beide", size, FilmList(1)});
  for (const char* size : kSizes)
    plan.push_back({skat ? "Person3" : "Person4", size, FilmList(skat ? 2 : 3)});
  // Empty folder names put these films directly under the film folder, and they are copied once
  // instead of once for each size.
  plan.push_back({"", "", FilmList(4)});
  for (const char* size : kSizes) plan.push_back({"Beide", size, FilmList(5)});
  for (const char* size : kSizes)
    plan.push_back({skat ? "Person3" : "Person4", size, FilmList(skat ? 6 : 7)});
  return plan;
}

namespace {

// A source folder that has been set takes precedence over the data folder.
const char* FilmSourceBase() { return gFilmSourceFolder[0] != '\0' ? gFilmSourceFolder : gInstallFolderAtHarddisk; }

std::string FilmRoot(const char* base) {
  std::string root = base;
  AppendSep(&root);
  root += "film";
  root.push_back(kPathSep);
  return root;
}

// Extends both paths by the same folder, so source and destination keep the same layout. The
// destination folder is made at each step, parents before children.
void AddFolder(std::string* source, std::string* dest, const std::string& folder) {
  *source += folder;
  source->push_back(kPathSep);
  *dest += folder;
  dest->push_back(kPathSep);
  backend::MakeFolder(dest->c_str());
}

}  // namespace

unsigned char CopyOnePart(const char* part, const char* size, const char (*names)[33], int32_t count) {
  std::string sourceRoot = FilmRoot(FilmSourceBase());
  std::string destRoot = FilmRoot(gPfadApplFolder);
  if (part != nullptr && part[0] != '\0') AddFolder(&sourceRoot, &destRoot, part);
  if (size != nullptr && size[0] != '\0') AddFolder(&sourceRoot, &destRoot, size);
  for (int32_t i = 0; i < count; ++i) {
    char entry[34];
    // A name may fill all 33 bytes without a terminator, which is why entry has one byte more.
    std::memcpy(entry, names[i], 33);
    entry[33] = '\0';
    std::string source = sourceRoot, dest = destRoot;
    const char* rest = entry;
    // Up to three leading folders are split off: "R3:SAu1P1R3.sor" enters folder R3 and leaves
    // "SAu1P1R3.sor" as the file name.
    for (int level = 0; level < 3; ++level) {
      const char* colon = std::strchr(rest, ':');
      if (colon == nullptr) break;
      AddFolder(&source, &dest, std::string(rest, static_cast<size_t>(colon - rest)));
      rest = colon + 1;
    }
    source += rest;
    dest += rest;
    uint32_t error = backend::CopyOneFile(source.c_str(), dest.c_str());
    // The Windows codes 183 (already exists) and 5 (access denied) do not stop the copy, so it
    // goes on past such files. Any other error is shown and ends the part.
    if (error != 0 && error != 183 && error != 5) {
      PCSys_Error(error);
      return 0;
    }
  }
  return 1;
}

bool FilmSourceExists() {
  std::string root = FilmRoot(FilmSourceBase());
  root.pop_back();  // without the closing separator
  return backend::FolderExists(root.c_str());
}

unsigned char CopyFilmFolderToApplFolder() {
  // Without a source nothing is made: no empty folder tree, no system box.
  if (!FilmSourceExists()) return 0;
  std::string destRoot = FilmRoot(gPfadApplFolder);
  uint32_t error = backend::MakeFolder(destRoot.c_str());
  // A film folder that already exists is no error, so a repeated copy shows no box for it.
  if (error != 0 && error != 183) PCSys_Error(error);
  // The plan is for Skat when neither of the other two games is set.
  for (const FilmPart& p : FilmCopyPlan(gIsReroAbout == 0 && gIsSchaffAbout == 0)) {
    // The extra row keeps the array from being empty, and the parentheses fill it with zeroes.
    std::unique_ptr<char[][33]> names(new char[p.names.size() + 1][33]());
    // Each row holds 32 characters and a terminator, so a longer film name added to FilmList would
    // be cut and not found.
    for (size_t i = 0; i < p.names.size(); ++i) CopyBounded(names[i], p.names[i].c_str(), 33);
    if (!CopyOnePart(p.part, p.size, names.get(), static_cast<int32_t>(p.names.size()))) return 0;
  }
  return 1;
}

void CopyFilmFolderDLOG() {
  // The menu item is off without a clip source; a command that comes anyway
  // asks nothing and does nothing.
  if (!FilmSourceExists()) return;
  if (Mac_NoteOK(1000, 267, "")) CopyFilmFolderToApplFolder();
}
