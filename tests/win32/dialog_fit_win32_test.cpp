// The settings dialogs of the three programs, made from each program's own
// resources: every one fits inside the smallest main window (640x480; a limit
// of 800x600 could be given where the content does not allow it), and no
// control sticks out of it. A screenshot of each is saved beside the test
// results.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

void SaveScreenshot(HWND window, const char* path);

namespace {

INT_PTR CALLBACK QuietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

struct Settings {
  int id;
  int maxWidth, maxHeight;
};

struct Program {
  const char* name;
  const char* path;
  std::vector<Settings> dialogs;
};

// The shared dialogs (styles, screen, keys, further rules, rules, sound) are
// checked in the Skat program; each four-player program brings its rules.
const Program kPrograms[] = {
    {"Kartolan",
     KARTOLAN_SKAT_EXE,
     {{1410, 640, 480}, {1501, 640, 480}, {1502, 640, 480}, {1503, 640, 480}, {1504, 640, 480}, {1505, 640, 480}}},
    {"KartolanDoko", KARTOLAN_DOKO_EXE, {{1520, 640, 480}, {1501, 640, 480}}},
    {"KartolanSchaf", KARTOLAN_SCHAF_EXE, {{1521, 640, 480}, {1501, 640, 480}}},
};

struct ChildCheck {
  RECT client;
  std::string outside;
};

BOOL CALLBACK CheckChild(HWND child, LPARAM data) {
  auto* check = reinterpret_cast<ChildCheck*>(data);
  if (!IsWindowVisible(child)) return TRUE;
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  // A drop-down list's rectangle includes its closed list; only its edit part shows.
  if (lstrcmpiA(cls, "ComboBox") == 0) {
    RECT shown;
    GetClientRect(child, &shown);
    r.bottom = r.top + shown.bottom;
  }
  if (r.left < check->client.left || r.top < check->client.top || r.right > check->client.right ||
      r.bottom > check->client.bottom)
    check->outside += " " + std::to_string(GetDlgCtrlID(child));
  return TRUE;
}

TEST(SettingsDialogs, FitInsideTheSmallWindows) {
  for (const Program& program : kPrograms) {
    HMODULE module = LoadLibraryExA(program.path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << program.path;
    for (const Settings& s : program.dialogs) {
      HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(s.id), nullptr, QuietProc, 0);
      ASSERT_NE(dialog, nullptr) << program.name << " " << s.id;
      ShowWindow(dialog, SW_SHOW);
      UpdateWindow(dialog);
      RECT r;
      GetWindowRect(dialog, &r);
      int w = r.right - r.left, h = r.bottom - r.top;
      std::printf("%s dialog %d: %dx%d\n", program.name, s.id, w, h);
      EXPECT_LE(w, s.maxWidth) << program.name << " dialog " << s.id;
      EXPECT_LE(h, s.maxHeight) << program.name << " dialog " << s.id;
      ChildCheck check;
      GetClientRect(dialog, &check.client);
      EnumChildWindows(dialog, CheckChild, reinterpret_cast<LPARAM>(&check));
      EXPECT_EQ(check.outside, "") << program.name << " dialog " << s.id << ": controls outside";
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      std::string shot = std::string(KARTOLAN_RESULTS_DIR) + "/settings_" + program.name + "_" +
                         std::to_string(s.id) + ".bmp";
      SaveScreenshot(dialog, shot.c_str());
      DestroyWindow(dialog);
    }
    FreeLibrary(module);
  }
}

}  // namespace
