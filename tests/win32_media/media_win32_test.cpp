// Sounds through the system's multimedia device with a real sound library, and
// the game record file with the system's flush and replace. Whatever audio the
// machine has (under wine often none), no sound shows a box or blocks.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/PlayModulWithFile.h"
#include "views/SkatFile.h"
#include "views/SoundMgmt.h"

namespace {

// Cuts the module path after its last separator and keeps that separator, so a file name can be
// appended directly. Without a separator, npos + 1 wraps to 0 and the result is empty, which means
// the current folder.
std::string ProgramFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// The result of CreateDirectoryA is ignored: a folder left by an earlier run is used again with
// its contents, so a test deletes the files it needs gone.
std::string FreshFolder(const char* leaf) {
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  std::string dir = std::string(tmp) + leaf + "\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

// A short wave file: 8 kHz, 8 bits, mono, `ms` milliseconds of a soft tone.
void WriteWave(const std::string& path, int ms) {
  // Multiplied before dividing: 80 ms give 8000 * 80 / 1000 = 640 samples. At one byte each this
  // is also the size of the sound data.
  const uint32_t rate = 8000, samples = rate * ms / 1000;
  std::vector<uint8_t> f;
  auto u32 = [&f](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&f](uint16_t v) {
    f.push_back(static_cast<uint8_t>(v));
    f.push_back(static_cast<uint8_t>(v >> 8));
  };
  f.insert(f.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows this field: 4 bytes "WAVE", 24 for the format chunk, 8 for
  // the data chunk's head, then the samples. 80 ms give 676.
  u32(36 + samples);
  f.insert(f.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The 16 format bytes: PCM, one channel, sample rate, bytes per second, bytes per frame, bits
  // per sample. One byte per frame makes both rates equal.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  f.insert(f.end(), {'d', 'a', 't', 'a'});
  u32(samples);
  // Samples of 8 bits are unsigned with silence at 128. The value changes between 118 and 138
  // every 8 samples, a 500 Hz square wave.
  for (uint32_t i = 0; i < samples; ++i) f.push_back(static_cast<uint8_t>(128 + ((i / 8) % 2 ? 10 : -10)));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
}

class MediaWin32 : public testing::Test {
 protected:
  void SetUp() override {
    data = FreshFolder("kartolan-media-data");
    const std::string empty = FreshFolder("kartolan-media-empty");
    DeleteFileA((data + "Sounds.dll").c_str());
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "TestSounds.dll").c_str(), (data + "Sounds.dll").c_str(), FALSE));
    for (int n : {1410, 1420, 1421, 1422, 1500, 1501, 1503, 1504})
      WriteWave(data + "w" + std::to_string(n) + ".wav", 80);
    // The library lies in the first folder only. The second is a folder into which no test puts a
    // copy.
    std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", data.c_str());
    std::snprintf(gPfadApplFolder, kPathSize, "%s", empty.c_str());
    gEnglischVers = 0;
    // A message-only window is never shown, yet it can receive messages like any other.
    notify = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    gSkatWnd[0] = notify;
    pref = new PCSkatDisplayPref();
    pref->InitSkatPref();
    // Sound and the sound groups are on, so a silent test cannot be explained by the settings.
    pref->soundOn = 1;
    for (int16_t& g : pref->soundGroups) g = 1;
    pref->animationOn = 0;
  }
  void TearDown() override {
    if (gSoundFile != nullptr) gSoundFile->Free();
    pref->Free();
    // The global is cleared before the window goes, so it never holds a destroyed handle.
    gSkatWnd[0] = nullptr;
    if (notify != nullptr) DestroyWindow(notify);
    gInstallFolderAtHarddisk[0] = gPfadApplFolder[0] = '\0';
  }

  std::string data;
  HWND notify = nullptr;
  PCSkatDisplayPref* pref = nullptr;
  // As members, the sink and the clock are destroyed after TearDown and so still serve the Free
  // calls there.
  ScopedRecordingSink sink;
  ScopedFakeClock clock{100000};
};

TEST_F(MediaWin32, TheSoundLibraryIsFoundWithItsMarkerAndNames) {
  InitSoundMgmt(pref);
  ASSERT_NE(nullptr, gSoundFile);
  EXPECT_TRUE(gSoundFile->soundAvailable);
  EXPECT_TRUE(gSoundFile->alternativeSet);
  EXPECT_NE(nullptr, gSoundDll);
  char path[600];
  ASSERT_TRUE(gSoundFile->SoundPath(1503, path, sizeof path));
  EXPECT_EQ(data + "w1503.wav", path);
  EXPECT_FALSE(gSoundFile->SoundPath(1600, path, sizeof path));  // no such string
}

TEST_F(MediaWin32, SoundsPlayOrAreSkippedWithoutABox) {
  InitSoundMgmt(pref);
  ASSERT_NE(nullptr, gSoundFile);
  PlaySkatSound(1503, 0);  // synchronous: played to the end (or skipped) and closed
  EXPECT_EQ(0u, gSoundFile->currentDevice);
  // The second sound starts while the first may still be playing, and the kill may hit the second.
  // Afterwards no device may be open and both indicators must be back at 0.
  PlaySkatSound(1500, -1);
  PlaySkatSound(1504, -1);
  KillSkatSound();
  EXPECT_EQ(0u, gSoundFile->currentDevice);
  EXPECT_EQ(0, gDelayPlayInd);
  EXPECT_EQ(0, gDoNoCloseWnd);
  EXPECT_TRUE(sink.boxes.empty()) << (sink.boxes.empty() ? "" : sink.boxes[0].text);
}

// A sound's device is closed as soon as the sound ends, while the wave
// driver's thread may still be returning through the driver: the driver must
// not be unloaded with that close.
TEST_F(MediaWin32, TheWaveDriverStaysLoadedAfterTheLastDeviceCloses) {
  InitSoundMgmt(pref);
  ASSERT_NE(nullptr, gSoundFile);
  // Without an output device the sound would be skipped and the driver never loaded, so the last
  // check would prove nothing.
  ASSERT_GT(waveOutGetNumDevs(), 0u) << "no wave output here: the sounds above were skipped, not played";
  PlaySkatSound(1503, 0);
  EXPECT_EQ(0u, gSoundFile->currentDevice);
  EXPECT_TRUE(sink.boxes.empty()) << (sink.boxes.empty() ? "" : sink.boxes[0].text);
  // GetModuleHandleA finds only modules already loaded and adds no reference, so the check does
  // not itself keep the driver in memory.
  EXPECT_TRUE(GetModuleHandleA("mciwave.drv") != nullptr || GetModuleHandleA("mciwave.dll") != nullptr);
}

TEST_F(MediaWin32, WithoutTheLibraryNothingPlays) {
  DeleteFileA((data + "Sounds.dll").c_str());
  InitSoundMgmt(pref);
  ASSERT_NE(nullptr, gSoundFile);
  EXPECT_FALSE(gSoundFile->soundAvailable);
  // A wait on the fake clock would move it, so an unchanged time shows that the call returned at
  // once.
  const uint64_t t0 = clock.now;
  PlaySkatSound(1501, -1);
  EXPECT_EQ(t0, clock.now);
  EXPECT_TRUE(sink.boxes.empty());
}

// Asker is passed as a plain function pointer and cannot capture anything, so the path travels
// through this global.
std::string gRecordPath;
bool Asker(const char*, const char*, char* out, size_t capacity) {
  std::snprintf(out, capacity, "%s", gRecordPath.c_str());
  return true;
}

TEST_F(MediaWin32, TheRecordFileReplacesTheOldSaveWithTheSystemCalls) {
  gRecordPath = data + "Skat.dat";
  // With no file at the start, the first SCreateFile makes a new one and the second has an old
  // save to replace.
  DeleteFileA(gRecordPath.c_str());
  SaveNameAsker old = PCSkatFile::SetSaveNameAsker(Asker);
  PCSkatFile* file = new PCSkatFile();
  PlayModulWithFile* m = new PlayModulWithFile();
  file->SInitFile(m, nullptr, nullptr, pref);
  ASSERT_TRUE(m->InitModulWithFile(pref, file));
  file->SetActGame(0);
  ASSERT_TRUE(file->SCreateFile(0));
  m->NewSpiel(false);
  ASSERT_TRUE(file->SCreateFile(1));
  std::ifstream in(gRecordPath, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Guards the reads below, the last of which covers bytes 142 to 149.
  ASSERT_GT(b.size(), 142u + 8);
  EXPECT_EQ(114, b[0] | (b[1] << 8));
  // The deck was dealt after the first save, so these 32 bytes show that the second save reached
  // the file.
  EXPECT_EQ(0, std::memcmp(b.data() + 4, m->deck, 32));
  EXPECT_EQ(1, b[4 + 132]);
  EXPECT_EQ(0, std::memcmp(b.data() + 142, "1Skat  \0", 8));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((gRecordPath + ".tmp").c_str()));
  char name[300];
  m->GetFileName(name);
  EXPECT_EQ(gRecordPath, name);
  m->Free();
  file->Free();
  // The asker is static and would otherwise stay in place for later tests.
  PCSkatFile::SetSaveNameAsker(old);
  EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
