// soundgen <script folder> <wave folder>
// soundgen --script-only <script folder>
//
// Writes the sound library's wave files and its resource script from the
// sound table (views/SoundTable.cpp):
//   <wave folder>/v<voice>/<n>.wav  the words of a sound in one of six voices
//                                    (espeak-ng, German), one file per voice and
//                                    distinct words
//   <wave folder>/fx/<name>.wav     the effects (sox), shared by every voice
//   <script folder>/sounds.rc       string n = the wave file of sound number n
//                                    ("Sounds\v0\12.wav"), relative to the data
//                                    folder; RCDATA 1280 marks the alternative
//                                    shuffle and card sounds as present; the
//                                    Doppelkopf program's own words at
//                                    n + kDokoSoundIdOffset
//   <script folder>/words.txt       each wave file's words (for the tests)
// With --script-only only the script is written (a build that ships no wave
// files). All wave files are mono 16-bit PCM at 11,025 Hz. The tools run with fixed
// arguments only (no shell): the words go to espeak-ng through a file.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "views/SoundTable.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRate = "11025";

// espeak-ng voice, pitch (0-99) and speed (words per minute) of each speaker.
struct Voice {
  const char* name;
  const char* pitch;
  const char* speed;
};
const Voice kVoices[kSoundVoiceCount] = {
    {"de+f1", "55", "175"}, {"de+f2", "65", "185"}, {"de+f4", "45", "165"},  // female
    {"de+m1", "45", "175"}, {"de+m3", "30", "165"}, {"de+m6", "55", "190"},  // male
};

// Runs a program with its arguments; true when it ended with 0.
bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Sox(std::vector<std::string> args) {
  args.insert(args.begin(), {"sox", "-V1"});
  return args;
}

// The end of every sox call: mono 16-bit PCM at the library's rate.
void Out(std::vector<std::string>& a, const std::string& file) {
  for (const char* s : {"-r", kRate, "-c", "1", "-b", "16", "-e", "signed-integer"}) a.push_back(s);
  a.push_back(file);
}

// One note (sox synth) as a raw stream for a sequence.
std::string Note(const std::string& synth) { return "|sox -V1 -n -r 11025 -c 1 -b 16 -p synth " + synth; }

// The effects: sox commands that write `file`.
std::vector<std::vector<std::string>> EffectCommands(const std::string& name, const std::string& file) {
  std::vector<std::string> a;
  auto seq = [&](const std::vector<std::string>& notes, const std::vector<std::string>& after) {
    a = Sox({});
    for (const std::string& n : notes) a.push_back(Note(n));
    Out(a, file);
    a.insert(a.end(), after.begin(), after.end());
  };
  auto noise = [&](const std::vector<std::string>& effects) {
    a = Sox({"-n"});
    Out(a, file);
    a.insert(a.end(), effects.begin(), effects.end());
  };
  if (name == "shuffle" || name == "shuffle2") {
    const std::string rate = name == "shuffle" ? "22" : "17";
    noise({"synth", "0.9", "pinknoise", "tremolo", rate, "95", "highpass", "900", "lowpass", "6000", "fade", "q",
           "0.05", "0.9", "0.25", "gain", "-n", "-3"});
  } else if (name == "card" || name == "card2" || name == "card3") {
    const std::string lp = name == "card" ? "3500" : name == "card2" ? "2500" : "4500";
    noise({"synth", "0.09", "pinknoise", "highpass", "500", "lowpass", lp, "fade", "p", "0", "0.09", "0.08", "gain",
           "-n", "-4"});
  } else if (name == "trick" || name == "trick2") {
    const std::string len = name == "trick" ? "0.45" : "0.35";
    noise({"synth", len, "brownnoise", "highpass", "300", "lowpass", "2500", "fade", "h", "0.1", len, "0.25", "gain",
           "-n", "-4"});
  } else if (name == "murmur" || name.rfind("murmur", 0) == 0) {
    const int k = name == "murmur" ? 1 : name.back() - '0';
    const std::string len = std::to_string(2 + k % 3) + ".5";
    const std::string trem = std::to_string(2 + k) + "." + std::to_string(k);
    noise({"synth", len, "brownnoise", "lowpass", std::to_string(350 + 60 * k), "tremolo", trem, "70", "fade", "h",
           "0.4", len, "0.6", "gain", "-n", "-8"});
  } else if (name == "win" || name == "win2" || name == "win3") {
    if (name == "win") seq({"0.14 pluck C5", "0.14 pluck E5", "0.14 pluck G5", "0.45 pluck C6"}, {"gain", "-n", "-2"});
    else if (name == "win2") seq({"0.12 pluck D5", "0.12 pluck F#5", "0.12 pluck A5", "0.5 pluck D6"}, {"gain", "-n", "-2"});
    else seq({"0.2 pluck F4", "0.2 pluck A4", "0.5 pluck C5"}, {"gain", "-n", "-2"});
  } else if (name == "loss") {
    seq({"0.25 triangle G4 fade 0 0.25 0.05", "0.25 triangle F#4 fade 0 0.25 0.05", "0.25 triangle F4 fade 0 0.25 0.05",
         "0.7 triangle E4 fade 0 0.7 0.4"},
        {"gain", "-n", "-4"});
  } else if (name == "chime") {
    seq({"0.35 sine E5 fade 0 0.35 0.3", "0.7 sine C5 fade 0 0.7 0.6"}, {"gain", "-n", "-3"});
  } else if (name.rfind("jingle", 0) == 0) {
    static const char* const kMelodies[9][4] = {
        {"C5", "E5", "G5", "E5"}, {"G4", "C5", "E5", "C5"}, {"A4", "C5", "E5", "A5"},
        {"F4", "A4", "C5", "F5"}, {"D5", "F5", "A5", "D5"}, {"E5", "G5", "B5", "E6"},
        {"C5", "G4", "E5", "C6"}, {"G5", "E5", "C5", "G5"}, {"B4", "D5", "G5", "B5"}};
    const int k = name.back() - '1';
    std::vector<std::string> notes;
    for (int i = 0; i < 4; ++i)
      notes.push_back(std::string(i == 3 ? "0.4" : "0.13") + " pluck " + kMelodies[k][i]);
    seq(notes, {"gain", "-n", "-3"});
  } else if (name.rfind("fanfare", 0) == 0) {
    const int k = name == "fanfare" ? 0 : name.back() - '1';
    static const char* const kRoots[3][3] = {{"C4", "E4", "G4"}, {"D4", "F#4", "A4"}, {"F4", "A4", "C5"}};
    std::vector<std::string> notes;
    for (int i = 0; i < 3; ++i) notes.push_back(std::string("0.16 trapezium ") + kRoots[k][i] + " fade 0 0.16 0.03");
    notes.push_back(std::string("0.7 trapezium ") + kRoots[k][2] + " fade 0 0.7 0.3");
    seq(notes, {"lowpass", "3000", "gain", "-n", "-5"});
  } else if (name == "alarm" || name == "alarm2") {
    const std::string f = name == "alarm" ? "880" : "660";
    seq({"0.15 square " + f + " fade 0 0.15 0.02", "0.1 sine 0 gain -100", "0.15 square " + f + " fade 0 0.15 0.02"},
        {"lowpass", "2500", "gain", "-n", "-8"});
  } else {
    return {};
  }
  return {a};
}

struct Job {
  std::vector<std::vector<std::string>> commands;
  std::string file;
  std::string scratch;  // removed when done
};

}  // namespace

int main(int argc, char** argv) {
  const bool scriptOnly = argc == 3 && std::string(argv[1]) == "--script-only";
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen <script folder> <wave folder> | --script-only <script folder>\n");
    return 2;
  }
  const fs::path scripts = argv[scriptOnly ? 2 : 1];
  const fs::path waves = scriptOnly ? scripts / "waves-unused" : fs::path(argv[2]);
  std::error_code ec;
  fs::remove_all(waves, ec);
  fs::create_directories(scripts);
  fs::create_directories(waves / "fx");
  const fs::path work = scripts / "words";
  fs::create_directories(work);

  // One file per distinct words and voice; one per effect.
  std::map<std::string, int> wordsIndex;
  std::map<std::string, std::string> effectFile;
  std::vector<Job> jobs;
  std::map<int32_t, std::string> strings;  // library string id -> file
  std::map<std::string, std::string> fileWords;  // file -> its words or effect
  // The shared table at the voiced numbers, the Doppelkopf program's own
  // words beside them (voiced number + kDokoSoundIdOffset).
  std::vector<std::pair<SoundEntry, int32_t>> entries;
  for (const SoundEntry& e : SoundTable()) entries.push_back({e, 0});
  for (const SoundEntry& e : DokoSoundWords()) entries.push_back({e, kDokoSoundIdOffset});
  for (const auto& [e, offset] : entries) {
    if (e.kind == SoundKind::Effect) {
      auto it = effectFile.find(e.text);
      if (it == effectFile.end()) {
        const std::string rel = "Sounds\\fx\\" + e.text + ".wav";
        const fs::path file = waves / "fx" / (e.text + ".wav");
        auto cmds = EffectCommands(e.text, file.string());
        if (cmds.empty()) {
          std::fprintf(stderr, "soundgen: unknown effect %s\n", e.text.c_str());
          return 1;
        }
        jobs.push_back({cmds, file.string(), ""});
        it = effectFile.emplace(e.text, rel).first;
      }
      for (int v = 0; v < kSoundVoiceCount; ++v) strings[VoicedSoundNumber(e.number, v) + offset] = it->second;
      fileWords[it->second] = e.text;
      continue;
    }
    auto it = wordsIndex.find(e.text);
    const bool fresh = it == wordsIndex.end();
    if (fresh) it = wordsIndex.emplace(e.text, static_cast<int>(wordsIndex.size())).first;
    const std::string id = std::to_string(it->second);
    if (fresh) {
      const fs::path text = work / (id + ".txt");
      std::ofstream(text) << e.text << "\n";
      for (int v = 0; v < kSoundVoiceCount; ++v) {
        fs::create_directories(waves / ("v" + std::to_string(v)));
        const fs::path raw = work / (id + "-" + std::to_string(v) + ".wav");
        const fs::path file = waves / ("v" + std::to_string(v)) / (id + ".wav");
        std::vector<std::string> speak = {"espeak-ng", "-v", kVoices[v].name, "-p", kVoices[v].pitch,
                                          "-s", kVoices[v].speed, "-w", raw.string(), "-f", text.string()};
        // Silence trimmed at both ends, a short fade-in, peaks at -1.5 dB.
        std::vector<std::string> shape = Sox({raw.string()});
        Out(shape, file.string());
        for (const char* s : {"silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse",
                              "fade", "t", "0.005", "gain", "-n", "-1.5"})
          shape.push_back(s);
        jobs.push_back({{speak, shape}, file.string(), raw.string()});
      }
    }
    for (int v = 0; v < kSoundVoiceCount; ++v) {
      const std::string file = "Sounds\\v" + std::to_string(v) + "\\" + id + ".wav";
      strings[VoicedSoundNumber(e.number, v) + offset] = file;
      fileWords[file] = e.text;
    }
  }

  if (scriptOnly) jobs.clear();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex say;
  unsigned workers = std::thread::hardware_concurrency() / 2;
  if (const char* j = std::getenv("KARTOLAN_JOBS")) workers = static_cast<unsigned>(std::atoi(j));
  if (workers < 1) workers = 1;
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < jobs.size() && !failed;) {
        for (const auto& c : jobs[i].commands)
          if (!Run(c)) {
            std::lock_guard<std::mutex> lock(say);
            std::fprintf(stderr, "soundgen: %s failed for %s\n", c[0].c_str(), jobs[i].file.c_str());
            failed = true;
            break;
          }
        std::error_code gone;
        if (!jobs[i].scratch.empty()) fs::remove(jobs[i].scratch, gone);
      }
    });
  for (std::thread& t : pool) t.join();
  fs::remove_all(work, ec);
  if (scriptOnly) fs::remove_all(waves, ec);
  if (failed) return 1;

  std::ofstream rc(scripts / "sounds.rc.new");
  rc << "// The sound library: string n = the wave file of sound number n (written by soundgen).\n";
  rc << "1280 RCDATA { 1L }\n\nSTRINGTABLE\nBEGIN\n";
  for (const auto& [id, file] : strings) {
    std::string escaped;
    for (char c : file) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    rc << "  " << id << ", \"" << escaped << "\"\n";
  }
  rc << "END\n";
  rc.close();
  fs::rename(scripts / "sounds.rc.new", scripts / "sounds.rc");
  // What each file says, for the tests (not shipped): file TAB words.
  std::ofstream words(scripts / "words.txt");
  for (const auto& [file, text] : fileWords) words << file << "\t" << text << "\n";
  std::printf("soundgen: %zu wave files, %zu sound strings\n", jobs.size(), strings.size());
  return 0;
}
