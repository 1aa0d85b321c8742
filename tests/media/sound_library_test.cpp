// The generated sound library: every sound number the program asks for is in
// the sound table, and resolves in every voice and variant, through the sound
// manager itself, to a wave file of the generated set that is mono PCM, not
// empty, neither silent nor clipped.
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "shell/Podium.h"
#include "skat/module/PlayModul.h"
#include "tests/media/MediaFixture.h"
#include "views/ResourceLibrary.h"
#include "views/SkatFile.h"
#include "views/SoundTable.h"

namespace fs = std::filesystem;

namespace {

// The strings of the generated resource script (id, "text" lines of its string table).
std::map<int32_t, std::string> ScriptStrings() {
  std::map<int32_t, std::string> strings;
  std::ifstream in(KARTOLAN_SOUNDS_RC);
  const std::regex line(R"(^\s*(\d+),\s*\"(.*)\"\s*$)");
  std::smatch m;
  for (std::string s; std::getline(in, s);) {
    if (!std::regex_match(s, m, line)) continue;
    std::string text;
    const std::string raw = m[2];
    for (size_t i = 0; i < raw.size(); ++i) text += raw[i] == '\\' ? raw[++i] : raw[i];
    strings[std::stoi(m[1])] = text;
  }
  return strings;
}

class ScriptLoader : public ResourceLibraryLoader {
 public:
  HINSTANCE Load(const char*) override { return module; }
  bool String(HINSTANCE library, uint16_t id, char* buffer, size_t capacity) override {
    return GetLibraryString(library, id, buffer, capacity);
  }
  void Free(HINSTANCE) override {}
  HINSTANCE module = nullptr;
};

// Every sound number in the program's code: literals 1400-1799 on the lines
// that ask for a sound (lines naming a sound, a sample or a clip); a literal that gets
// a suit or variant added (`+ s`, `+ calledSuit`, `+ (x & 3)`) stands for four.
std::set<int> NumbersInCode() {
  std::set<int> numbers;
  const std::regex literal(R"(\b(1[4-7]\d\d)\b)");
  const std::regex plusSomething(R"(\+\s*[A-Za-z(])");
  for (const char* folder : {"views", "shell", "story"}) {
    for (const auto& f : fs::directory_iterator(fs::path(KARTOLAN_SOURCE_DIR) / folder)) {
      const std::string name = f.path().filename().string();
      if (f.path().extension() != ".cpp" || name == "SoundMgmt.cpp" || name == "SoundTable.cpp") continue;
      std::ifstream in(f.path());
      for (std::string s; std::getline(in, s);) {
        bool asks = false;
        for (const char* word : {"Sound", "sound", "Sample", "StartVideo"}) asks = asks || s.find(word) != std::string::npos;
        if (!asks) continue;
        if (s.find("GetWaitForTime") != std::string::npos || s.find("GetIndString") != std::string::npos) continue;
        const bool plus = std::regex_search(s, plusSomething);
        for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
          const int n = std::stoi((*it)[1]);
          for (int k = 0; k < (plus ? 4 : 1); ++k) numbers.insert(n + k);
        }
      }
    }
  }
  return numbers;
}

// A wave file: RIFF/WAVE, PCM, mono, 8 or 16 bits, at most 16,000 Hz, data
// that fills the file; its peak (of 32767) for the loudness check.
struct WaveCheck {
  bool ok = false;
  std::string why;
  int peak = 0;
};

uint32_t Le32(const std::string& d, size_t at) {
  return static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8 | static_cast<uint8_t>(d[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24;
}
uint16_t Le16(const std::string& d, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8);
}

[[maybe_unused]] WaveCheck CheckWave(const fs::path& path) {
  WaveCheck c;
  std::ifstream in(path, std::ios::binary);
  if (!in) return c.why = "missing", c;
  const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return c.why = "not RIFF", c;
  size_t at = 12;
  uint16_t bits = 0;
  for (; at + 8 <= d.size();) {
    const std::string id = d.substr(at, 4);
    const uint32_t size = Le32(d, at + 4);
    if (id == "fmt ") {
      if (Le16(d, at + 8) != 1) return c.why = "not PCM", c;
      if (Le16(d, at + 10) != 1) return c.why = "not mono", c;
      if (Le32(d, at + 12) > 16000 || Le32(d, at + 12) < 8000) return c.why = "rate", c;
      bits = Le16(d, at + 22);
      if (bits != 16) return c.why = "not 16 bits", c;
    } else if (id == "data") {
      if (bits == 0) return c.why = "data before fmt", c;
      if (size == 0 || at + 8 + size > d.size()) return c.why = "data size", c;
      for (size_t i = at + 8; i + 1 < at + 8 + size; i += 2) {
        const int v = std::abs(static_cast<int16_t>(Le16(d, i)));
        if (v > c.peak) c.peak = v;
      }
      c.ok = true;
      return c;
    }
    at += 8 + size + (size & 1);
  }
  return c.why = "no data", c;
}

class SoundLibraryTest : public MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    gHaveQuicktime = 0;
    pref->animationOn = 0;
    pref->soundOn = 1;
    loader.module = headless::NewModule();
    for (const auto& [id, text] : ScriptStrings())
      headless::AddString(loader.module, static_cast<uint16_t>(id), text.c_str());
    headless::AddResource(loader.module, headless::Resource::RcData, 1280, {1, 0, 0, 0});
    previousLoader = SetLibraryLoader(&loader);
    recordFile = new PCSkatFile();
    recordFile->SInitFile(nullptr, nullptr, nullptr, pref);
    recordFile->SetActGame(1);  // four players: every seat its own voice
    gFile = recordFile;
  }
  void TearDown() override {
    gFile = nullptr;
    recordFile->Free();
    SetLibraryLoader(previousLoader);
    MediaFixture::TearDown();
  }
  ScriptLoader loader;
  ResourceLibraryLoader* previousLoader = nullptr;
  PCSkatFile* recordFile = nullptr;
};

TEST_F(SoundLibraryTest, EveryNumberInTheCodeAndEveryBidIsInTheTable) {
  std::set<int> wanted = NumbersInCode();
  for (int16_t mode = 0; mode <= 10; ++mode) wanted.insert(WinnerSoundOf(mode));
  // The scan sees the calls of every group (a check that it reads the code).
  for (int n : {1425, 1500, 1501, 1503, 1509, 1516, 1517, 1530, 1531, 1603, 1640, 1705, 1770, 1781, 1789}) EXPECT_TRUE(wanted.count(n)) << n;
  // Bids: value + 1000 for every value of the bid table under its three end rules.
  PlayModul* m = new PlayModul();
  ASSERT_TRUE(m->InitModul(pref, false));
  for (int16_t go : {24, 30, 36}) {
    pref->grandOuvertValue = go;
    m->ChgPreference(pref);
    ASSERT_GT(gAktRzwTabCount, 60);
    for (int i = 0; i < gAktRzwTabCount; ++i) wanted.insert(1000 + gAktRzwTab[i]);
  }
  m->Free();
  for (int n : wanted) EXPECT_NE(nullptr, FindSound(static_cast<int16_t>(n))) << "sound " << n << " has no words";
  EXPECT_EQ("zweihundertvierundsechzig", GermanNumberWords(264));
  EXPECT_EQ("einhunderteinundzwanzig", GermanNumberWords(121));
  EXPECT_EQ("dreißig", GermanNumberWords(30));
}

// What each wave file says: soundgen's list beside the script (file TAB words).
std::map<std::string, std::string> FileWords() {
  std::map<std::string, std::string> words;
  std::ifstream in(fs::path(KARTOLAN_SOUNDS_RC).parent_path() / "words.txt");
  for (std::string s; std::getline(in, s);) {
    const size_t tab = s.find('\t');
    if (tab != std::string::npos) words[s.substr(0, tab)] = s.substr(tab + 1);
  }
  return words;
}

// A text of the program's string table (Windows-1252) in UTF-8, as the screen shows it.
std::string ScreenText(uint16_t id) {
  char buffer[256] = "";
  LoadProgramString(id, buffer, sizeof buffer);
  std::string utf8;
  for (const char* c = buffer; *c != '\0'; ++c) {
    const unsigned char b = static_cast<unsigned char>(*c);
    if (b < 0x80) {
      utf8 += *c;
    } else {
      utf8 += static_cast<char>(0xC0 | b >> 6);
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

// Each program names the games of its own table: the Doppelkopf program says
// the Doppelkopf names where Schafkopf says Wenz and Geier, and the old German
// suits sound as the screen writes them. The words are those of the wave file
// the sound manager itself picks, in every voice.
TEST_F(SoundLibraryTest, EachProgramSpeaksItsOwnGamesWordsWithTheScreensSuitNames) {
  const std::map<std::string, std::string> words = FileWords();
  ASSERT_FALSE(words.empty()) << "no words.txt beside " << KARTOLAN_SOUNDS_RC;
  InitSoundMgmt(pref);
  ASSERT_TRUE(gSoundFile->soundAvailable);
  auto said = [&](int16_t number, int voice) -> std::string {
    char path[1024];
    if (!gSoundFile->SoundPath(static_cast<int16_t>(VoicedSoundNumber(number, voice)), path, sizeof path))
      return "(no string)";
    const std::string p = path;
    const size_t at = p.find("Sounds\\");
    auto it = words.find(at == std::string::npos ? p : p.substr(at));
    return it == words.end() ? "(unknown file " + p + ")" : it->second;
  };
  std::string suits[8];
  for (int s = 0; s < 4; ++s) {
    suits[s] = ScreenText(static_cast<uint16_t>(1008 + s));      // Karo .. Kreuz
    suits[4 + s] = ScreenText(static_cast<uint16_t>(1761 + s));  // Schellen .. Eicheln
  }
  ASSERT_EQ("Eicheln", suits[7]);
  // Doppelkopf's game names (string 1022 + bit of the game word), Schafkopf's (1308 + bit; old German from 1336).
  const std::string dokoBuben = ScreenText(1025), dokoDamen = ScreenText(1026);
  const std::string dokoSuitBuben = ScreenText(1027), dokoSuitDamen = ScreenText(1028);
  struct Row {
    int16_t number;
    std::string doko, schaf;
  };
  std::vector<Row> rows = {{1615, dokoBuben, "Wenz"}, {1616, dokoDamen, "Geier"},
                           {1642, dokoBuben, ScreenText(1339)}, {1643, dokoDamen, ScreenText(1340)}};
  for (int e = 0; e < 8; ++e) {
    rows.push_back({static_cast<int16_t>(1617 + e), suits[e] + dokoSuitBuben, suits[e] + "-Wenz"});
    rows.push_back({static_cast<int16_t>(1625 + e), suits[e] + dokoSuitDamen, suits[e] + "-Geier"});
  }
  for (int s = 0; s < 4; ++s) {
    // Schafkopf's old German games and calls, Skat's old German suit games.
    rows.push_back({static_cast<int16_t>(1754 + s), "", suits[4 + s] + ScreenText(1341)});
    rows.push_back({static_cast<int16_t>(1758 + s), "", suits[4 + s] + ScreenText(1342)});
    rows.push_back({static_cast<int16_t>(1778 + s), "", "Ich spiele auf die " + suits[4 + s] + "-Sau"});
    rows.push_back({static_cast<int16_t>(1534 + s), "", suits[4 + s]});
  }
  for (const Row& r : rows)
    for (int v = 0; v < kSoundVoiceCount; ++v) {
      SCOPED_TRACE(testing::Message() << "sound " << r.number << " voice " << v);
      gIsReroAbout = 1;
      gIsSchaffAbout = 0;
      EXPECT_EQ(r.doko.empty() ? r.schaf : r.doko, said(r.number, v)) << "the Doppelkopf program";
      gIsReroAbout = 0;
      gIsSchaffAbout = 1;
      EXPECT_EQ(r.schaf, said(r.number, v)) << "the Schafkopf program";
    }
  gIsSchaffAbout = 0;
  // Where the games share their words, the Doppelkopf program says the shared ones.
  gIsReroAbout = 1;
  EXPECT_EQ("Gesund", said(1603, 0));
  EXPECT_EQ("Hochzeit", said(1639, 5));
  gIsReroAbout = 0;
}

#ifdef KARTOLAN_SOUNDS_DIR
TEST_F(SoundLibraryTest, EveryNumberResolvesInEveryVoiceAndVariantToAGoodWaveFile) {
  // The data folder holds the wave folder.
  std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s/", fs::path(KARTOLAN_SOUNDS_DIR).parent_path().c_str());
  InitSoundMgmt(pref);
  ASSERT_TRUE(gSoundFile->soundAvailable);
  ASSERT_TRUE(gSoundFile->alternativeSet);
  std::set<int16_t> requested;
  for (const SoundEntry& e : SoundTable()) requested.insert(e.number);
  for (int n : NumbersInCode()) requested.insert(static_cast<int16_t>(n));

  std::map<std::string, WaveCheck> checked;
  int resolved = 0;
  auto resolve = [&](int16_t number, int16_t seat, int16_t asked) {
    int16_t speaker = 0;
    const int16_t w = gSoundFile->CalcRightStimme(number, seat, &speaker);
    char path[1024];
    ASSERT_TRUE(gSoundFile->SoundPath(w, path, sizeof path)) << "no string " << w << " for " << asked;
    std::string p = path;
    for (char& c : p) c = c == '\\' ? '/' : c;
    auto it = checked.find(p);
    if (it == checked.end()) it = checked.emplace(p, CheckWave(p)).first;
    EXPECT_TRUE(it->second.ok) << p << ": " << it->second.why << " (sound " << w << " for " << asked << ")";
    ++resolved;
  };
  const int16_t voices[6] = {1, 2, 3, 5, 6, 7};
  for (int16_t asked : requested) {
    std::set<int16_t> variants;
    for (int16_t room = 0; room <= (asked == 1430 ? 4 : 0); ++room) {
      table.room = room;
      for (int i = 0; i < 400; ++i) variants.insert(gSoundFile->SwitchSoundInGroup(asked));
    }
    if (asked >= 1518 && asked <= 1521) variants.insert(static_cast<int16_t>(asked + 16));  // old German suits
    for (int16_t v : variants) {
      resolve(v, -1, asked);
      for (int16_t voice : voices) {
        pref->nameVoice[1] = voice;
        resolve(v, 1, asked);
      }
    }
  }
  EXPECT_GT(resolved, 7 * 300);  // each number and variant: no voice, then six voices
  // Every generated file: heard (peak above -30 dB) and not clipped.
  int files = 0;
  for (const auto& f : fs::recursive_directory_iterator(KARTOLAN_SOUNDS_DIR)) {
    if (f.path().extension() != ".wav") continue;
    ++files;
    const WaveCheck c = CheckWave(f.path());
    ASSERT_TRUE(c.ok) << f.path() << ": " << c.why;
    EXPECT_GT(c.peak, 1036) << f.path() << " is silent";
    EXPECT_LT(c.peak, 32767) << f.path() << " is clipped";
  }
  EXPECT_GT(files, 1000);
}
#endif

}  // namespace
