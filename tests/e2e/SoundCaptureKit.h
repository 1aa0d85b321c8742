// What the program played, heard through the test's own ALSA configuration:
// the run script points ALSA's default device at a file device over a null
// device, so Wine's wave output writes every sample played into a file of the
// capture folder (environment KARTOLAN_CAPTURE): cap.raw for the first sound
// opened, cap.raw.0001, cap.raw.0002, ... for the next ones. Each capture is
// matched against the wave data of the sound library in the data folder
// (Sounds.dll: string n = the wave file of sound number n).
// Include after DriverKit.h and skat/base/SkatDisplayPref.h.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The capture folder as a Windows path (Z: maps the Unix root); empty when none.
std::string CaptureFolder() {
  const char* unix = std::getenv("KARTOLAN_CAPTURE");
  if (unix == nullptr || unix[0] != '/') return "";
  std::string w = std::string("Z:") + unix;
  std::replace(w.begin(), w.end(), '/', '\\');
  return w;
}

std::string CaptureName(int i) {
  char name[32];
  if (i == 0) std::snprintf(name, sizeof name, "\\cap.raw");
  else std::snprintf(name, sizeof name, "\\cap.raw.%04d", i);
  return CaptureFolder() + name;
}

void ClearCapture() {
  WIN32_FIND_DATAA f;
  HANDLE h = FindFirstFileA((CaptureFolder() + "\\cap.raw*").c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return;
  do DeleteFileA((CaptureFolder() + "\\" + f.cFileName).c_str());
  while (FindNextFileA(h, &f));
  FindClose(h);
}

// Every capture with data, in the order the sounds were opened.
std::vector<std::vector<char>> CaptureChunks() {
  std::vector<std::vector<char>> chunks;
  for (int i = 0; i < 10000; ++i) {
    if (GetFileAttributesA(CaptureName(i).c_str()) == INVALID_FILE_ATTRIBUTES) {
      if (i > 0) break;
      continue;
    }
    std::vector<char> bytes = ReadFileBytes(CaptureName(i));
    if (!bytes.empty()) chunks.push_back(std::move(bytes));
  }
  return chunks;
}

// One wave file of the library: its PCM data and the sound numbers that name it.
struct LibraryWave {
  std::string file;  // as the library names it ("Sounds\v1\3.wav")
  std::vector<char> data;
  std::vector<char> heard;  // the data without its silent samples (Squeezed)
  std::vector<int> numbers;  // library string ids
  int voice = -1;            // 0..5 for words, -1 for an effect
};

// The PCM data of a RIFF/WAVE file; empty when it is none.
std::vector<char> WaveData(const std::vector<char>& d) {
  size_t at = 12;
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return {};
  while (at + 8 <= d.size()) {
    uint32_t size = 0;
    std::memcpy(&size, d.data() + at + 4, 4);
    if (std::memcmp(d.data() + at, "data", 4) == 0) {
      if (at + 8 + size > d.size()) return {};
      return std::vector<char>(d.begin() + at + 8, d.begin() + at + 8 + size);
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

// The 16-bit samples that are not silent. When the machine is too busy, the
// output falls behind and Wine fills the gap with silent samples: a capture is
// compared with the wave data without them.
std::vector<char> Squeezed(const std::vector<char>& pcm) {
  std::vector<char> out;
  out.reserve(pcm.size());
  for (size_t i = 0; i + 1 < pcm.size(); i += 2)
    if (pcm[i] != 0 || pcm[i + 1] != 0) out.insert(out.end(), {pcm[i], pcm[i + 1]});
  return out;
}

// Every wave file that Sounds.dll in the data folder names (numbers 1000-1999
// in each voice's range).
std::vector<LibraryWave> LoadSoundLibrary() {
  std::vector<LibraryWave> waves;
  HMODULE lib = LoadLibraryExA((gData + "\\Sounds.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (lib == nullptr) return waves;
  std::map<std::string, size_t> index;
  static const int kBases[6] = {11000, 12000, 13000, 1000, 2000, 3000};
  for (int base : kBases)
    for (int n = 1000; n < 2000; ++n) {
      const int id = n + base - 1000;
      char name[260] = {};
      if (LoadStringA(lib, static_cast<UINT>(id), name, sizeof name) <= 0) continue;
      auto it = index.find(name);
      if (it == index.end()) {
        LibraryWave w;
        w.file = name;
        w.data = WaveData(ReadFileBytes(gData + "\\" + name));
        w.heard = Squeezed(w.data);
        if (w.file.size() > 8 && w.file.compare(0, 8, "Sounds\\v") == 0) w.voice = w.file[8] - '0';
        it = index.emplace(name, waves.size()).first;
        waves.push_back(std::move(w));
      }
      waves[it->second].numbers.push_back(id);
    }
  FreeLibrary(lib);
  return waves;
}

// A capture is the wave data of the file it played (with silence where the
// output fell behind, and after the end), or the start of it when the sound
// was stopped: the longest library file that it starts is the one.
const LibraryWave* Identify(const std::vector<LibraryWave>& waves, const std::vector<char>& capture) {
  const std::vector<char> chunk = Squeezed(capture);
  const LibraryWave* best = nullptr;
  for (const LibraryWave& w : waves) {
    const size_t n = std::min(w.heard.size(), chunk.size());
    if (n < 64 || std::memcmp(w.heard.data(), chunk.data(), n) != 0) continue;
    if (best == nullptr || w.heard.size() > best->heard.size()) best = &w;
  }
  return best;
}

// What a sound said: the plain number (1000-1999) in a voice (-1: an effect).
struct Heard {
  int number;
  int voice;
  std::string file;
};

// The sounds heard, in order; `unknown` counts captures that match no file.
std::vector<Heard> HeardSounds(const std::vector<LibraryWave>& waves, int* unknown) {
  std::vector<Heard> heard;
  *unknown = 0;
  for (const std::vector<char>& chunk : CaptureChunks()) {
    const LibraryWave* w = Identify(waves, chunk);
    if (w == nullptr) {
      ++*unknown;
      Log("capture of %u bytes matches no wave file of the library", unsigned(chunk.size()));
      continue;
    }
    // The plain numbers the file says (the same for every id of one voice).
    heard.push_back({w->numbers.front() % 1000 + 1000, w->voice, w->file});
  }
  return heard;
}

// True when the file says the plain number (any of its ids).
bool Says(const std::vector<LibraryWave>& waves, const Heard& h, int number) {
  for (const LibraryWave& w : waves)
    if (w.file == h.file)
      for (int id : w.numbers)
        if (id % 1000 + 1000 == number) return true;
  return false;
}

// Sound on or off with every group switch on, clips off, and the voices of the
// seats: the human 1 (speaker 0), seat 1 voice 2 (speaker 1), seat 2 voice 3
// (speaker 2), seat 3 voice 6 (speaker 4; in Skat seat 2 speaks with it).
constexpr int kSeatSpeaker[4] = {0, 1, 2, 4};
void PrepareSound(bool on) {
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize && offsetof(SkatPrefRecord, nameVoice) + 16 <= kPrefSize,
        "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() != kPrefSize) return;
  const int32_t soundOn = on ? 1 : 0;
  std::memcpy(&prf[offsetof(SkatPrefRecord, soundOn)], &soundOn, 4);
  for (int g = 0; g < kPrefSoundGroups; ++g) {
    const int16_t one = 1;
    std::memcpy(&prf[offsetof(SkatPrefRecord, soundGroups) + 2 * g], &one, 2);
  }
  const int16_t off = 0;
  std::memcpy(&prf[offsetof(SkatPrefRecord, animationOn)], &off, 2);
  const int32_t voices[4] = {1, 2, 3, 6};
  std::memcpy(&prf[offsetof(SkatPrefRecord, nameVoice)], voices, sizeof voices);
  WriteFileBytes(PrefPath(), prf);
}

// Before a run that is heard: the library's wave files, the sound switched on
// or off in the preference file, and no capture left from an earlier run.
std::vector<LibraryWave> BeginHearing(bool on) {
  CHECK(!CaptureFolder().empty(), "no capture folder (KARTOLAN_CAPTURE)");
  std::vector<LibraryWave> waves = LoadSoundLibrary();
  CHECK(waves.size() > 1000, "Sounds.dll in the data folder names %u wave files", unsigned(waves.size()));
  PrepareSound(on);
  ClearCapture();
  return waves;
}

}  // namespace
