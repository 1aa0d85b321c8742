// What a Windows player sees of each program file before starting it: the
// version information (the program's own name, description, product, internal
// and original file name, version 1.0), the image version in the file's
// header, one icon per program with images of 16, 32, 48 and 256 pixels, the
// application manifest (common controls 6, DPI awareness, the supported
// Windows versions), and German as the language of every resource. Read from
// the file itself, as Explorer reads it; each check gives back the faults it
// found, empty when there are none.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace program_info {

struct ProgramName {
  const char* file;      // "KartolanDoko.exe"
  const char* internal;  // "KartolanDoko"
  const char* product;   // "Kartolan Doppelkopf"
};

inline const ProgramName kProgramNames[3] = {
    {"Kartolan.exe", "Kartolan", "Kartolan Skat"},
    {"KartolanDoko.exe", "KartolanDoko", "Kartolan Doppelkopf"},
    {"KartolanSchaf.exe", "KartolanSchaf", "Kartolan Schafkopf"},
};

constexpr WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);  // 0x0407

inline std::string Format(const char* fmt, ...) {
  char line[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  return line;
}

// The version information: every name field names this program.
inline std::vector<std::string> VersionFaults(const std::string& path, const ProgramName& name) {
  std::vector<std::string> faults;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (size == 0) return {Format("%s has no version information", path.c_str())};
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return {Format("%s: version information unreadable", path.c_str())};
  struct Translation {
    WORD language, codePage;
  }* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof(Translation))
    return {Format("%s: no translation in the version information", path.c_str())};
  if (translation->language != kGerman)
    faults.push_back(Format("%s: version information in language 0x%04x", path.c_str(), translation->language));
  const std::string want[][2] = {{"FileDescription", name.product},
                                 {"ProductName", name.product},
                                 {"InternalName", name.internal},
                                 {"OriginalFilename", name.file},
                                 {"CompanyName", "Varoraz"}};
  for (const auto& w : want) {
    char key[128];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", translation->language, translation->codePage,
                  w[0].c_str());
    char* value = nullptr;
    UINT n = 0;
    const std::string got = VerQueryValueA(data.data(), key, reinterpret_cast<void**>(&value), &n) && value != nullptr
                                ? std::string(value)
                                : std::string("(none)");
    if (got != w[1]) faults.push_back(Format("%s: %s is \"%s\", not \"%s\"", path.c_str(), w[0].c_str(), got.c_str(), w[1].c_str()));
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr ||
      fixed->dwFileVersionMS != 0x00010000 || fixed->dwProductVersionMS != 0x00010000)
    faults.push_back(Format("%s: the fixed file and product version are not 1.0", path.c_str()));
  return faults;
}

// The image version in the file's optional header (the same place for 32 and
// 64 bits): 1.0.
inline std::vector<std::string> ImageVersionFaults(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 0x40 || d.compare(0, 2, "MZ") != 0) return {Format("%s is no program file", path.c_str())};
  uint32_t pe = 0;
  std::memcpy(&pe, d.data() + 0x3C, 4);
  if (pe + 24 + 48 > d.size() || d.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
    return {Format("%s has no PE header", path.c_str())};
  uint16_t major = 0, minor = 0;
  std::memcpy(&major, d.data() + pe + 24 + 44, 2);
  std::memcpy(&minor, d.data() + pe + 24 + 46, 2);
  if (major != 1 || minor != 0) return {Format("%s: image version %u.%u", path.c_str(), major, minor)};
  return {};
}

struct Resources {
  std::vector<std::string> faults;
  std::vector<char> icon32;  // the 32-pixel image of the icon, to tell programs apart
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out) {
  reinterpret_cast<std::set<WORD>*>(out)->insert(language);
  return TRUE;
}
BOOL CALLBACK CollectName(HMODULE m, LPCSTR type, LPSTR name, LONG_PTR out) {
  EnumResourceLanguagesA(m, type, name, CollectLanguage, out);
  return TRUE;
}
BOOL CALLBACK CollectType(HMODULE m, LPSTR type, LONG_PTR out) {
  EnumResourceNamesA(m, type, CollectName, out);
  return TRUE;
}

inline std::string ResourceText(HMODULE m, LPCSTR name, LPCSTR type) {
  HRSRC r = FindResourceA(m, name, type);
  if (r == nullptr) return std::string();
  HGLOBAL g = LoadResource(m, r);
  const char* p = g != nullptr ? static_cast<const char*>(LockResource(g)) : nullptr;
  return p != nullptr ? std::string(p, SizeofResource(m, r)) : std::string();
}

// The icon (group 100) with its four sizes, the manifest and the resource languages.
inline Resources ResourceFaults(const std::string& path, const ProgramName& name) {
  Resources out;
  HMODULE m = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (m == nullptr) {
    out.faults.push_back(Format("%s cannot be opened for its resources", path.c_str()));
    return out;
  }
  // The icon group: 6 bytes of head, then 14 bytes for each image.
  const std::string group = ResourceText(m, MAKEINTRESOURCEA(100), reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
  std::set<int> sizes;
  if (group.size() >= 6) {
    uint16_t count = 0;
    std::memcpy(&count, group.data() + 4, 2);
    for (size_t i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
      const char* e = group.data() + 6 + 14 * i;
      const int size = static_cast<uint8_t>(e[0]) == 0 ? 256 : static_cast<uint8_t>(e[0]);
      uint16_t bits = 0, id = 0;
      std::memcpy(&bits, e + 6, 2);
      std::memcpy(&id, e + 12, 2);
      sizes.insert(size);
      if (bits != 32) out.faults.push_back(Format("%s: the %d-pixel icon has %u bits", path.c_str(), size, bits));
      if (size == 32) {
        const std::string image = ResourceText(m, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_ICON));
        out.icon32.assign(image.begin(), image.end());
      }
    }
  }
  if (sizes != std::set<int>{16, 32, 48, 256}) {
    std::string list;
    for (int s : sizes) list += " " + std::to_string(s);
    out.faults.push_back(Format("%s: icon sizes%s", path.c_str(), list.empty() ? " (no icon)" : list.c_str()));
  }
  const std::string manifest = ResourceText(m, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_MANIFEST));
  const std::string identity = std::string("name=\"Varoraz.Kartolan.") + name.internal + "\"";
  for (const char* part : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "<dpiAware", "<dpiAwareness",
                           "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                           "level=\"asInvoker\"", identity.c_str()})
    if (manifest.find(part) == std::string::npos)
      out.faults.push_back(Format("%s: the manifest lacks %s", path.c_str(), part));
  std::set<WORD> languages;
  EnumResourceTypesA(m, CollectType, reinterpret_cast<LONG_PTR>(&languages));
  if (languages != std::set<WORD>{kGerman}) {
    std::string list;
    for (WORD l : languages) list += Format(" 0x%04x", l);
    out.faults.push_back(Format("%s: resource languages%s", path.c_str(), list.c_str()));
  }
  FreeLibrary(m);
  return out;
}

// Every check of the three programs in `folder`, the icons told apart.
inline std::vector<std::string> ProgramFaults(const std::string& folder) {
  std::vector<std::string> faults;
  std::vector<std::vector<char>> icons;
  for (const ProgramName& name : kProgramNames) {
    const std::string path = folder + "\\" + name.file;
    for (const std::string& f : VersionFaults(path, name)) faults.push_back(f);
    for (const std::string& f : ImageVersionFaults(path)) faults.push_back(f);
    Resources r = ResourceFaults(path, name);
    for (const std::string& f : r.faults) faults.push_back(f);
    if (!r.icon32.empty() && std::find(icons.begin(), icons.end(), r.icon32) != icons.end())
      faults.push_back(Format("%s has the icon of another program", path.c_str()));
    icons.push_back(r.icon32);
  }
  return faults;
}

}  // namespace program_info
