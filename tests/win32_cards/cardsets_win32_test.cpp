// The card manager with the real card-set and town libraries under Windows:
// it finds them in a data folder, reads their names and deck numbers and takes
// every picture of every series from them. Writes a contact sheet of all cards
// (test-results/cardsets_contact_sheet.png) for people to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "tests/win32_cards/PngWriter.h"
#include "views/PCSkatCardManager.h"
#include "views/ResourceLibrary.h"

namespace {

std::string ProgramFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// A fresh folder under the system's temporary folder.
std::string FreshFolder(const char* leaf) {
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  std::string dir = std::string(tmp) + leaf + "\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  for (const char* f : {"Lunedeck.dll", "Sorrudeck.dll", "Tolvadeck.dll", "Townpics0.dll"})
    DeleteFileA((dir + f).c_str());
  return dir;
}

struct SeriesSize {
  int base, width, height;
};
const SeriesSize kSeries[5] = {{1000, 40, 60}, {1100, 32, 48}, {1200, 100, 150}, {2000, 40, 60}, {2200, 112, 168}};

class CardSetsWin32 : public testing::Test {
 protected:
  void SetUp() override {
    gIsSkatAbout = 1;
    gEnglischVers = 0;
    gExitToShell = 0;
    gSpielartInMenu = 0;
  }
  void TearDown() override {
    if (manager) manager->Free();
    gExitToShell = 0;
    gInstallFolderAtHarddisk[0] = gPfadApplFolder[0] = '\0';
  }
  // Data folder with the four libraries; an empty program folder.
  void UseDataFolder() {
    const std::string data = FreshFolder("kartolan-cards-data");
    const std::string empty = FreshFolder("kartolan-cards-empty");
    for (const char* f : {"Lunedeck.dll", "Sorrudeck.dll", "Tolvadeck.dll", "Townpics0.dll"})
      ASSERT_TRUE(CopyFileA((ProgramFolder() + f).c_str(), (data + f).c_str(), FALSE)) << f;
    std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", data.c_str());
    std::snprintf(gPfadApplFolder, kPathSize, "%s", empty.c_str());
  }

  ScopedRecordingSink sink;
  PCSkatCardManager* manager = nullptr;
};

TEST_F(CardSetsWin32, FindsTheThreeSetsAndEveryPicture) {
  UseDataFolder();
  manager = new PCSkatCardManager;
  manager->InitCardMgmt(nullptr);
  ASSERT_EQ(manager->setCount, 3);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_FALSE(ShouldExitToShell());
  const int numbers[3] = {16, 17, 18};
  const int pictures[3] = {33, 54, 54};
  const char* names[3] = {"Lunedeck", "Sorrudeck", "Tolvadeck"};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(manager->setNumbers[s], numbers[s]);
    EXPECT_EQ(std::strncmp(manager->setNames[s], names[s], std::strlen(names[s])), 0) << manager->setNames[s];
    // Opened as data: the system marks such handles in their low bits.
    EXPECT_NE(reinterpret_cast<uintptr_t>(manager->setLibraries[s]) & 3u, 0u);
    ASSERT_TRUE(manager->SetActSet(static_cast<int16_t>(s)));
    EXPECT_EQ(manager->IsAltDeutschCard(), s == 2);
    EXPECT_EQ(gAltDeutschKarte, s == 2 ? 1 : 0);
    for (const SeriesSize& series : kSeries)
      for (int n = 0; n < pictures[s]; ++n) {
        const int id = series.base + n;
        HBITMAP p = manager->GetCard(static_cast<int16_t>(id));
        ASSERT_NE(p, nullptr) << names[s] << " " << id;
        tagRECT frame{};
        manager->GetCardFrame(p, &frame);
        EXPECT_EQ(frame.right, series.width) << id;
        EXPECT_EQ(frame.bottom, series.height) << id;
        EXPECT_TRUE(manager->ReleaseCard(p));
      }
  }
  EXPECT_TRUE(sink.boxes.empty());
  // The first town library with its room names and a table picture.
  ASSERT_NE(manager->townLibs[0], nullptr);
  EXPECT_STREQ(manager->roomNamesSkat[0][0], "Stammtisch");
  EXPECT_STREQ(manager->roomNamesSkat[0][5], "Clubhaus");
  int16_t room = 1;
  manager->SetActRoomFromPref(room);
  for (int16_t id : {1540, 1543, 1520, 1560, 1505, 1508, 1500, 1402, 1403}) {
    char* p = GetResource(kTypePICT, id);
    EXPECT_NE(p, nullptr) << id;
    ReleaseResource(p, 2);
  }
}

// The centre pixel of a picture (0x00RRGGBB).
uint32_t CentrePixel(HBITMAP p, int width, int height) {
  HDC dc = GetDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> px(size_t(width) * height);
  GetDIBits(dc, p, 0, height, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  return px[size_t(height / 2) * width + width / 2] & 0xFFFFFF;
}

TEST_F(CardSetsWin32, ExtraPicturesComeFromTheProgram) {
  UseDataFolder();
  manager = new PCSkatCardManager;
  manager->InitCardMgmt(nullptr);
  ASSERT_TRUE(manager->SetActSet(1));  // Sorrudeck carries pictures 35..37 too (suit signs)
  for (int16_t id : {1035, 1036, 1037, 2035, 2036, 2037}) {
    HBITMAP p = manager->GetCard(id);
    ASSERT_NE(p, nullptr) << id;
    // The set's picture 35 is a red Herz sign in the middle; the program's 1035
    // is an empty place and 1036/1037 white cards with a mark.
    const uint32_t c = CentrePixel(p, 40, 60);
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF;
    EXPECT_FALSE(r > 150 && g < 80) << id << " " << std::hex << c;
    manager->ReleaseCard(p);
  }
  HBITMAP set35 = reinterpret_cast<HBITMAP>(GetResource(kTypePICT, 1100 + 35));
  ASSERT_NE(set35, nullptr);
  const uint32_t c = CentrePixel(set35, 32, 48);
  EXPECT_GT((c >> 16) & 0xFF, 150u);  // red: the set's own Herz sign
  ReleaseResource(reinterpret_cast<char*>(set35), 2);
  // The program's bitmaps the views and dialogs load.
  for (int16_t id : {1006, 1050, 3007, 3010, 3011, 3012, 3013, 3020, 3023, 3040, 3041, 3042, 3095, 3096, 3097,
                     3098, 3210, 3211, 3006, 3026, 3027, 100, 101, 3014, 3030, 3060}) {
    HBITMAP p = LoadBitmapWithPal(nullptr, id, 0);
    EXPECT_NE(p, nullptr) << id;
    if (p) ReleaseResource(reinterpret_cast<char*>(p), 2);
  }
  EXPECT_NE(LoadBitmapWithPal(nullptr, static_cast<int16_t>(11419), 0), nullptr);
  // The program palette comes from bitmap 1050.
  ASSERT_EQ(InitPalettenColorFromBMP(GetCardHandle(nullptr, 1050)), 1);
  EXPECT_EQ(gNtePalColor, 256);
  FreePalette();
}

TEST_F(CardSetsWin32, EnglishRoomNamesAndPictures) {
  UseDataFolder();
  gEnglischVers = 1;
  manager = new PCSkatCardManager;
  manager->InitCardMgmt(nullptr);
  EXPECT_STREQ(manager->roomNamesSkat[0][3], "Casino");
  HBITMAP english = reinterpret_cast<HBITMAP>(GetResource(kTypePICT, 1403));
  ASSERT_NE(english, nullptr);
  tagRECT frame{};
  GetPictFrame(english, &frame);
  EXPECT_EQ(frame.right, 180);  // the reception board of the smallest anteroom
  ReleaseResource(reinterpret_cast<char*>(english), 2);
  // The library holds the English variants at number + 20000.
  for (int16_t id : {21403, 21423, 21443, 21485, 21497}) EXPECT_NE(GetCardHandle(manager->townLibs[0], id), nullptr) << id;
  gEnglischVers = 0;
}

TEST_F(CardSetsWin32, LibrariesBesideTheProgramAreNotTakenByPlainName) {
  // The libraries lie in this program's own folder, where the system's search
  // finds them; the data and program folders given to the manager are empty.
  const std::string empty = FreshFolder("kartolan-cards-empty");
  std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", empty.c_str());
  std::snprintf(gPfadApplFolder, kPathSize, "%s", empty.c_str());
  manager = new PCSkatCardManager;
  manager->InitCardMgmt(nullptr);
  EXPECT_EQ(manager->setCount, 0);
  EXPECT_EQ(manager->townLibs[0], nullptr);
  EXPECT_TRUE(ShouldExitToShell());
  ASSERT_EQ(sink.boxes.size(), 2u);  // no card set, no town library
}

// Width, height and bits per pixel of a bitmap resource of a library.
struct DibSize {
  int width = 0, height = 0, bits = 0;
};
DibSize SizeOf(HINSTANCE lib, int id) {
  const char* block = GetCardHandle(lib, static_cast<int16_t>(id));
  DibSize d;
  if (block == nullptr) return d;
  BITMAPINFOHEADER h;
  std::memcpy(&h, block, sizeof h);
  d.width = h.biWidth;
  d.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  d.bits = h.biBitCount;
  return d;
}

// Every picture of the town's anteroom, restaurant, cemetery and door, in the
// built library at number + 10000 (English variants + 20000), full colour.
TEST_F(CardSetsWin32, TheStoryPicturesOfTheTownLibrary) {
  UseDataFolder();
  manager = new PCSkatCardManager;
  manager->InitCardMgmt(nullptr);
  HINSTANCE town = static_cast<HINSTANCE>(manager->townLibs[0]);
  ASSERT_NE(town, nullptr);
  struct Want {
    int id, width, height;
  };
  std::vector<Want> want = {
      {11400, 120, 100}, {11401, 120, 100}, {11405, 24, 150},  {11406, 200, 150}, {11407, 200, 150},
      {11409, 460, 300}, {11410, 120, 130}, {11411, 184, 132}, {11480, 160, 120}, {11481, 160, 120},
      {11482, 280, 200}, {11483, 280, 200}, {11484, 84, 36},   {11485, 200, 150}, {21485, 200, 150},
      {11497, 200, 100}, {21497, 200, 100},
  };
  // The anteroom: hall 1402, board 1403, counter 1404 plus 0, 20, 40, 60 for
  // the window sizes 636 x 436, 792 x 556, 1016 x 724 and 1272 x 916.
  const int windows[4][2] = {{636, 436}, {792, 556}, {1016, 724}, {1272, 916}};
  const int boards[4] = {180, 190, 210, 240}, counters[4] = {60, 76, 100, 120};
  for (int k = 0; k < 4; ++k) {
    const int w = windows[k][0], h = windows[k][1], off = 20 * k;
    want.push_back({11402 + off, w - boards[k], h - counters[k]});
    want.push_back({11403 + off, boards[k], h});
    want.push_back({11404 + off, w - boards[k], counters[k]});
    if (k < 3) want.push_back({21403 + off, boards[k], h});
  }
  for (const Want& w : want) {
    const DibSize d = SizeOf(town, w.id);
    EXPECT_EQ(d.width, w.width) << w.id;
    EXPECT_EQ(d.height, w.height) << w.id;
    EXPECT_EQ(d.bits, 24) << w.id;
  }
  // Through the platform, in German and in English.
  int16_t room = 1;
  manager->SetActRoomFromPref(room);
  for (int english = 0; english <= 1; ++english) {
    gEnglischVers = static_cast<unsigned char>(english);
    for (int16_t id : {1400, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1409, 1410, 1411, 1422, 1423, 1443, 1463,
                       1480, 1481, 1482, 1483, 1484, 1485, 1497}) {
      char* p = GetResource(kTypePICT, id);
      EXPECT_NE(p, nullptr) << id << (english ? " English" : "");
      if (p) ReleaseResource(p, 2);
    }
  }
  gEnglischVers = 0;
  EXPECT_TRUE(sink.boxes.empty());
  // The intro of the program: 480 x 320 in full colour.
  const DibSize intro = SizeOf(nullptr, 11419);
  EXPECT_EQ(intro.width, 480);
  EXPECT_EQ(intro.height, 320);
}

// The anteroom of the middle size put together, and the story's pictures, for
// people to look at (test-results/town_anteroom.png, town_story.png).
TEST_F(CardSetsWin32, TownSheets) {
  UseDataFolder();
  manager = new PCSkatCardManager;
  manager->InitCardMgmt(nullptr);
  HINSTANCE town = static_cast<HINSTANCE>(manager->townLibs[0]);
  ASSERT_NE(town, nullptr);
  HDC dc = GetDC(nullptr);
  // Copies bitmap `id` of `lib` into an RGB canvas at (x0, y0).
  auto paste = [&](HINSTANCE lib, int id, std::vector<uint8_t>& rgb, int width, int x0, int y0) {
    HBITMAP p = LoadBitmapWithPalFromDll(dc, GetCardHandle(lib, static_cast<int16_t>(id)), 0);
    if (p == nullptr) return false;
    BITMAP bm{};
    GetObjectA(p, sizeof bm, &bm);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> px(size_t(bm.bmWidth) * bm.bmHeight);
    GetDIBits(dc, p, 0, bm.bmHeight, px.data(), &bi, DIB_RGB_COLORS);
    for (int y = 0; y < bm.bmHeight; ++y)
      for (int x = 0; x < bm.bmWidth; ++x) {
        const uint32_t c = px[size_t(y) * bm.bmWidth + x];
        uint8_t* d = &rgb[(size_t(y0 + y) * width + x0 + x) * 3];
        d[0] = (c >> 16) & 0xFF;
        d[1] = (c >> 8) & 0xFF;
        d[2] = c & 0xFF;
      }
    DeleteObject(p);
    return true;
  };
  const std::string results = ProgramFolder() + "..\\test-results\\";
  CreateDirectoryA(results.c_str(), nullptr);
  {
    const int w = 792, h = 556;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
    ASSERT_TRUE(paste(town, 11422, rgb, w, 0, 0));
    ASSERT_TRUE(paste(town, 11424, rgb, w, 0, 556 - 76));
    ASSERT_TRUE(paste(town, 11423, rgb, w, 792 - 190, 0));
    ASSERT_TRUE(paste(town, 11405, rgb, w, 792 - 190 + 12, 70));
    EXPECT_TRUE(pngout::WritePng(results + "town_anteroom.png", w, h, rgb));
  }
  {
    const int w = 980, h = 670;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 90);
    const int places[][3] = {{11400, 4, 4},    {11401, 128, 4},  {11405, 252, 4},  {11406, 280, 4},
                             {11407, 484, 4},  {11480, 688, 4},  {11481, 688, 128}, {11409, 4, 160},
                             {11410, 468, 160}, {11411, 592, 160}, {11484, 856, 4},   {11482, 4, 464},
                             {11483, 288, 464}, {11485, 572, 464}, {11497, 776, 464}};
    for (const auto& pl : places) EXPECT_TRUE(paste(town, pl[0], rgb, w, pl[1], pl[2])) << pl[0];
    // The stone and the bubble at their places.
    EXPECT_TRUE(paste(town, 11410, rgb, w, 4 + 227, 160 + 136));
    EXPECT_TRUE(paste(town, 11484, rgb, w, 4 + 190, 464 + 40));
    EXPECT_TRUE(pngout::WritePng(results + "town_story.png", w, h, rgb));
  }
  ReleaseDC(nullptr, dc);
}

// All cards of the three sets at every size, one row per set and series.
TEST_F(CardSetsWin32, ContactSheet) {
  UseDataFolder();
  manager = new PCSkatCardManager;
  manager->InitCardMgmt(nullptr);
  ASSERT_EQ(manager->setCount, 3);
  const int gap = 4, perRow = 54;
  int width = 0, height = gap;
  for (const SeriesSize& s : kSeries) {
    width = std::max(width, gap + perRow * (s.width + gap));
    height += 3 * (s.height + gap);
  }
  std::vector<uint8_t> rgb(size_t(width) * height * 3, 0);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 20;
    rgb[i + 1] = 90;
    rgb[i + 2] = 50;
  }
  HDC dc = GetDC(nullptr);
  int y = gap;
  for (const SeriesSize& s : kSeries)
    for (int set = 0; set < 3; ++set) {
      ASSERT_TRUE(manager->SetActSet(static_cast<int16_t>(set)));
      const int count = set == 0 ? 33 : 54;
      for (int n = 0; n < count; ++n) {
        const int id = s.base + n;
        HBITMAP p = manager->GetCard(static_cast<int16_t>(id));
        ASSERT_NE(p, nullptr);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = s.width;
        bi.bmiHeader.biHeight = -s.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<uint32_t> px(size_t(s.width) * s.height);
        ASSERT_EQ(GetDIBits(dc, p, 0, s.height, px.data(), &bi, DIB_RGB_COLORS), s.height);
        const int x0 = gap + n * (s.width + gap);
        for (int yy = 0; yy < s.height; ++yy)
          for (int xx = 0; xx < s.width; ++xx) {
            const uint32_t c = px[size_t(yy) * s.width + xx];
            uint8_t* d = &rgb[(size_t(y + yy) * width + x0 + xx) * 3];
            d[0] = (c >> 16) & 0xFF;
            d[1] = (c >> 8) & 0xFF;
            d[2] = c & 0xFF;
          }
        manager->ReleaseCard(p);
      }
      y += s.height + gap;
    }
  ReleaseDC(nullptr, dc);
  const std::string results = ProgramFolder() + "..\\test-results\\";
  CreateDirectoryA(results.c_str(), nullptr);
  EXPECT_TRUE(pngout::WritePng(results + "cardsets_contact_sheet.png", width, height, rgb));
}

}  // namespace
