/*
 * Turns a requested sound number and seat into a file from the sound library and plays it, one
 * sound at a time. The free PlaySkatSound first offers the sound to a video clip; if none runs,
 * the object swaps the number for a random variant, shifts it into the speaker's number range and
 * starts it with the waits that suit the request. Starting goes through SoundPath and the current
 * SoundDevice, and currentDevice holds the open device until KillSkatSound closes it.
 * InitSoundMgmt must come first, as without gSoundFile the free functions do nothing.
 */
#include "views/SoundMgmt.h"

#include <cstdio>
#include <cstring>

#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "platform/SystemVars.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/MediaTable.h"
#include "views/MovieMgmt.h"
#include "views/PictManager.h"
#include "views/ResourceLibrary.h"
#include "views/SkatFile.h"
#include "views/SoundTable.h"

PCSkatSoundFile* gSoundFile = nullptr;

namespace {

// Null stands for the system device. An installed device is never deleted here, so its owner must
// keep it alive while it is set.
SoundDevice* gDevice = nullptr;

// Group switches (index into soundGroups).
enum : int {
  kGrpNewDeal = 0,
  kGrpAnnounce = 1,
  kGrpShuffle = 2,
  kGrp1509 = 3,
  kGrpCardPlay = 4,
  kGrpReminder = 5,
  kGrp1507 = 6,
  kGrp1505 = 7,
  kGrp1504 = 8,
  kGrp1508 = 10,
  kGrp1510 = 11,
};

// Play starts at once; Shuffle and CardPlay may pause first, and CardPlay also waits for the
// sound's end. Suit and Announce may put sound 1584 in front, and Suit alone can shift to the old
// German card names.
enum class Action { Play, Shuffle, CardPlay, Suit, Announce };

// The wait in `after` is in ticks and follows the start of the sound, so a caller does not go on
// over the words.
struct Dispatch {
  int group;
  Action action;
  uint32_t after;  // 0: none
};

bool In(int16_t n, int16_t lo, int16_t hi) { return n >= lo && n <= hi; }

// The first match wins. The lookup takes the number as requested, before any variant or speaker
// shift, so a swapped sound keeps the group switch of its request.
Dispatch DispatchOf(int16_t n, int16_t currentGroup) {
  if (n == 1430 || n == 1599) return {kGrpReminder, Action::Play, 0};
  if (n == 1500) return {kGrpNewDeal, Action::Play, 0};
  if (n == 1501) return {kGrpShuffle, Action::Shuffle, 60};
  if (n == 1502 || n == 1506 || n == 1515) return {kGrpReminder, Action::Play, 40};
  if (n == 1503) return {kGrpCardPlay, Action::CardPlay, 0};
  if (n == 1504) return {kGrp1504, Action::Play, 0};
  if (n == 1505) return {kGrp1505, Action::Play, 0};
  if (n == 1507 || n == 1511 || n == 1512) return {kGrp1507, Action::Play, 120};
  if (n == 1508 || n == 1513) return {kGrp1508, Action::Play, 0};
  if (n == 1509) return {kGrp1509, Action::Play, 30};
  if (n == 1510) return {kGrp1510, Action::Play, 0};
  if (n == 1514) return {kGrpReminder, Action::Play, 80};
  if (In(n, 1518, 1521)) return {kGrpAnnounce, Action::Suit, 40};
  if (In(n, 1526, 1529) || n == 1532 || n == 1533 || n == 1704 || n == 1705)
    return {kGrpAnnounce, Action::Announce, 50};
  if (n == 1565 || n == 1566) return {kGrpAnnounce, Action::Play, 0};
  if (In(n, 1607, 1616) || n == 1633 || n == 1637 || n == 1639 || n == 1642 || n == 1643 || n == 1752 ||
      n == 1753)
    return {kGrpAnnounce, Action::Announce, 80};
  if (In(n, 1617, 1632) || In(n, 1634, 1636) || n == 1638 || In(n, 1644, 1647) || In(n, 1654, 1661) ||
      In(n, 1754, 1765))
    return {kGrpAnnounce, Action::Announce, 120};
  if (In(n, 1707, 1716) || n == 1738 || n == 1739) return {kGrpAnnounce, Action::Announce, 115};
  if (In(n, 1717, 1737) || In(n, 1740, 1751)) return {kGrpAnnounce, Action::Announce, 180};
  // Only unlisted numbers depend on what was really chosen: 1022 kept as it is waits 80 ticks,
  // while its variant 1592 waits 50.
  uint32_t after = currentGroup < 1500 ? 80 : currentGroup < 1600 ? 50 : 100;
  return {kGrpAnnounce, Action::Play, after};
}

int16_t Residue(int16_t m) { return static_cast<int16_t>(Random() % m); }

// A library string is a file name inside the data folder: no absolute path,
// no drive, no step up.
bool IsRelativeInside(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (name[0] == '\\' || name[0] == '/' || std::strchr(name, ':') != nullptr) return false;
  const char* part = name;
  for (const char* p = name;; ++p) {
    if (*p == '\\' || *p == '/' || *p == '\0') {
      // The loop also runs on the terminator, so a last part of ".." is caught; "a/../b" is
      // refused, "a/..b" is allowed.
      if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
      if (*p == '\0') break;
      part = p + 1;
    }
  }
  return true;
}

}  // namespace

SoundDevice& CurrentSoundDevice() { return gDevice != nullptr ? *gDevice : SystemSoundDevice(); }

SoundDevice* SetSoundDevice(SoundDevice* device) {
  SoundDevice* old = gDevice;
  gDevice = device;
  return old;
}

bool IsNoAudioDeviceError(uint32_t error) {
  switch (error) {
    case kSoundErrNoOutputDevice:
    case 256 + 7:   // no such device name
    case 256 + 10:  // the driver cannot be loaded
    case 256 + 50:  // the device is not installed
    case 256 + 68:  // no wave output specified
    case 256 + 70:  // no wave output suits the file
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// SkatSoundFile

bool SkatSoundFile::GroupOn(int index) const {
  // Missing preferences or an index out of range count as a group that is switched off.
  return preferences != nullptr && index >= 0 && index < kPrefSoundGroups &&
         preferences->soundGroups[index] != 0;
}

// Shifts a number into the range of the seat's speaker and reports that speaker, or -1 when the
// number comes back unshifted. Without a seat or a sound library, 1400 to 1513 stay as they are
// and other numbers take seat 1's voice.
int16_t SkatSoundFile::CalcRightStimme(int16_t number, int16_t seat, int16_t* speaker) {
  if (speaker != nullptr) *speaker = -1;
  if (seat < 0 || !soundAvailable) {
    if (In(number, 1400, 1513)) return number;
    seat = 1;
  } else if (In(number, 1420, 1422) || number == 1501 || number == 1503) {
    return number;
  }
  // With game kind 0 the third seat takes its voice from entry 3; the free PlaySkatSound makes a
  // similar switch for its clip.
  if (gFile != nullptr && gFile->Record().gameKind == 0 && seat == 2) seat = 3;
  if (preferences == nullptr || seat > 3) return number;
  const int32_t voice = preferences->nameVoice[seat];
  // Voices 1 to 3 map to speakers 0 to 2 and voices from 4 on to speaker 2 upward, so 3 and 4
  // share one. Voice 0 gives -1 and leaves the number unshifted.
  const int32_t s = voice <= 3 ? voice - 1 : voice - 2;
  if (s < 0 || s >= kSpeakerCount || speakers[s] == nullptr) return number;  // no such voice
  if (speaker != nullptr) *speaker = static_cast<int16_t>(s);
  return static_cast<int16_t>(number + speakers[s]->numberBase - 1000);
}

// Picks a variant at random, with weights set by how many draws lead to each; the remaining draws
// keep n. It must run before CalcRightStimme, because the cases know only unshifted numbers.
int16_t SkatSoundFile::SwitchSoundInGroup(int16_t n) {
  int16_t r;
  switch (n) {
    case 1022: return Residue(2) == 0 ? 1592 : n;
    case 1023: return Residue(2) == 0 ? 1593 : n;
    case 1024: return Residue(2) == 0 ? 1594 : n;
    case 1027: return Residue(2) == 0 ? 1595 : n;
    case 1430: {
      MediaTable& table = CurrentMediaTable();
      if (!table.Exists()) return n;
      const int16_t room = table.GetMovieRoom();
      if (room == 0 || room == 3) {
        // Of six draws, 0 and 1 give 1433, 2 and 3 give 1434, 4 gives 1435 and 5 keeps 1430.
        r = Residue(6);
        return r <= 1 ? 1433 : r <= 3 ? 1434 : r == 4 ? 1435 : n;
      }
      if (room == 1 || room == 2) {
        r = Residue(7);
        return r <= 1 ? 1431 : r <= 3 ? 1435 : r == 4 ? 1434 : n;
      }
      if (room == 4) {
        r = Residue(6);
        return r <= 3 ? 1435 : r == 4 ? 1432 : n;
      }
      return n;
    }
    case 1500:
    case 1508:
    case 1513: {
      // Twelve draws meet eleven entries, so draw 11 keeps n, and 1417 stands twice to come up
      // twice as often.
      static const int16_t kTo[11] = {1410, 1411, 1412, 1413, 1414, 1415, 1417, 1417, 1418, 1419, 1438};
      r = Residue(12);
      return r <= 10 ? kTo[r] : n;
    }
    case 1501:
      // Shuffle and card sounds have variants only when InitSound found the marker resource.
      if (!alternativeSet) return n;
      return Residue(2) == 0 ? 1422 : n;
    case 1503:
      if (!alternativeSet) return n;
      r = Residue(14);
      return r <= 3 ? 1420 : r <= 12 ? 1421 : n;
    case 1505:
      r = Residue(8);
      return r == 0 ? 1404 : r <= 3 ? 1436 : r == 4 ? 1438 : n;
    case 1506:
      r = Residue(5);
      return r == 0 ? 1400 : r == 1 ? 1401 : r <= 3 ? 1597 : n;
    case 1510: return Residue(2) == 0 ? 1405 : n;
    case 1512:
      r = Residue(3);
      return r == 0 ? 1402 : r == 1 ? 1403 : n;
    case 1515: return 1437;
    case 1516: {
      static const int16_t kTo[7] = {1550, 1561, 1578, 1579, 1580, 1581, 1585};
      r = Residue(9);
      if (r == 0 && gEnglischVers) return 1561;
      return r <= 6 ? kTo[r] : n;
    }
    case 1517:
    case 1549: {
      r = Residue(9);
      int16_t v = r == 0 ? 1556 : r == 1 ? 1557 : r <= 3 ? 1562 : r == 4 ? 1574 : r == 5 ? 1586 : r == 6 ? 1587 : n;
      // Draws 7 and 8 keep n, which for 1549 becomes 1558; 1517 stays itself.
      return v == 1549 ? 1558 : v;
    }
    case 1533: return Residue(3) == 0 ? 1563 : n;
    case 1565: return Residue(3) == 0 ? 1566 : n;
    case 1599: {
      r = Residue(7);
      int16_t v = r <= 1 ? 1552 : r <= 3 ? 1553 : r <= 5 ? 1582 : n;
      // Avoids saying the same variant twice running: if 1552 was last and is drawn again, 1553
      // follows, 1553 moves on to 1582, and 1582 to the plain 1599. The plain one itself may
      // repeat.
      if (v == lastReminder) v = v == 1552 ? 1553 : v == 1553 ? 1582 : n;
      lastReminder = v;
      return v;
    }
    case 1607: return Residue(2) == 0 ? 1606 : n;
    case 1633: return Residue(2) == 0 ? 1653 : n;
    case 1650: return Residue(2) == 0 ? 1652 : n;
    case 1784: return Residue(2) == 0 ? 1785 : n;
    default: return n;
  }
}

void SkatSoundFile::DelayPlaySound(uint32_t ticks, int16_t, int16_t*) {
  uint32_t elapsed = 0;
  Delay(ticks, &elapsed);
  delayDone_ = true;
}

void SkatSoundFile::Play(int16_t number) {
  KillSkatSound();
  Start(number, false);
}

// The lead-in 1584 is spoken in the same seat's voice when a random bit is clear. Its 70 ticks of
// waiting are needed because the next Play stops whatever still sounds.
void SkatSoundFile::PlayAnnouncement(int16_t w, int16_t seat, uint32_t after, bool oldGermanStep) {
  KillSkatSound();
  if ((Random() & 1) == 0) {
    int16_t sp = -1;
    Play(CalcRightStimme(1584, seat, &sp));
    DelayPlaySound(70, 1584, nullptr);
  }
  // The step of 16 also works after the speaker shift: 1518 becomes 1534, and 11518 becomes 11534.
  Play(oldGermanStep && gAltDeutschKarte ? static_cast<int16_t>(w + 16) : w);
  DelayPlaySound(after, w, nullptr);
}

// The result tells whether sound is on and available, not whether anything was heard: a
// switched-off group also returns true.
bool SkatSoundFile::PlaySkatSound(int16_t number, int16_t seat) {
  if (preferences == nullptr || preferences->soundOn == 0 || !soundAvailable) return false;
  // Waits pump messages, so this can be entered again during one; only a call outside any wait may
  // reset the flag.
  if (gDelayPlayInd == 0) delayDone_ = false;
  const int16_t v = SwitchSoundInGroup(number);
  int16_t speaker = -1;
  const int16_t w = CalcRightStimme(v, seat, &speaker);
  // Raised until the matching decrement at the end, so a return added in between would leave the
  // counter too high.
  ++gDoNoCloseWnd;
  // Strips the speaker's range: 11592 becomes 1592.
  currentGroup = static_cast<int16_t>(w % 1000 + 1000);
  const Dispatch d = DispatchOf(number, currentGroup);
  if (GroupOn(d.group)) {
    const bool clips = preferences->animationOn != 0 && (preferences->animationSkips & 1) == 0;
    switch (d.action) {
      case Action::Play:
        Play(w);
        if (d.after != 0) DelayPlaySound(d.after, w, nullptr);
        break;
      case Action::Shuffle:
        KillSkatSound();
        if (clips) DelayPlaySound(50, w, nullptr);
        Play(w);
        DelayPlaySound(d.after, w, nullptr);
        break;
      case Action::CardPlay:
        KillSkatSound();
        // The pause before the card sound applies only with clips on and never for seat 0.
        if (clips && seat != 0) DelayPlaySound(50, w, nullptr);
        Start(w, true);
        break;
      case Action::Suit:
        PlayAnnouncement(w, seat, d.after, true);
        break;
      case Action::Announce:
        PlayAnnouncement(w, seat, d.after, false);
        break;
    }
  }
  currentGroup = -1;
  --gDoNoCloseWnd;
  return true;
}

// ---------------------------------------------------------------------------
// PCSkatSoundFile

void PCSkatSoundFile::InitSound(SkatDisplayPref* pref) {
  currentDevice = 0;
  std::snprintf(name_, sizeof name_, "%s", "Sounds");
  soundLibrary = LoadLibraryFromKnownFolders(gEnglischVers ? "Sounds2.dll" : "Sounds.dll");
  gSoundDll = soundLibrary;
  // Without the library PlaySkatSound returns false at once, yet the speaker records are still
  // built.
  soundAvailable = soundLibrary != nullptr;
  for (int i = 0; i < kSpeakerCount; ++i) {
    SpeakerRecord* s = reinterpret_cast<SpeakerRecord*>(NewHandle(sizeof(SpeakerRecord)));
    if (s == nullptr) {
      ExitToShell();
      return;
    }
    s->hundred = 100;
    std::memcpy(s->type, "    ", 4);
    s->english = gEnglischVers ? 1 : 0;
    s->index = i;
    // Gives each speaker its own range: speakers 0 to 2 start at 11000, 12000 and 13000, speaker 3
    // at 1000, which leaves numbers unshifted. The English version adds 5000, so speaker 0 starts
    // at 16000.
    s->numberBase = (i < 3 ? i * 1000 + 11000 : (i - 2) * 1000) + (gEnglischVers ? 5000 : 0);
    s->one = 1;
    speakers[i] = s;
  }
  if (soundAvailable) {
    char* marker = Get1Resource(kTypePREF, 1280);
    // Only the presence of the resource counts; its content is not read.
    alternativeSet = marker != nullptr;
    if (marker != nullptr) ReleaseResource(marker, 0);
  }
  // The preferences stay the caller's: they are read at every sound and Free does not release
  // them.
  preferences = pref;
  currentGroup = -1;
  lastReminder = -1;
}

// Stops the sound before the library goes, and clears the globals only where they still point to
// this object or its library.
void PCSkatSoundFile::Free() {
  KillSkatSound();
  for (SpeakerRecord*& s : speakers) {
    if (s != nullptr) DisposeHandle(reinterpret_cast<char*>(s));
    s = nullptr;
  }
  if (soundLibrary != nullptr) {
    CurrentLibraryLoader().Free(soundLibrary);
    if (gSoundDll == soundLibrary) gSoundDll = nullptr;
    soundLibrary = nullptr;
  }
  if (gSoundFile == this) gSoundFile = nullptr;
  FSTfile::Free();
}

void PCSkatSoundFile::DelayPlaySound(uint32_t ticks, int16_t, int16_t*) {
  // Nothing waits for a sound that cannot be heard.
  if (noAudioOutput) return;
  // The count marks a wait in progress, so that a nested PlaySkatSound leaves delayDone_ alone.
  ++gDelayPlayInd;
  DelayServer(ticks);
  --gDelayPlayInd;
  delayDone_ = true;
}

void PCSkatSoundFile::ShowDeviceError(uint32_t error) {
  // Outputs busy elsewhere are passed over silently, and the next sound tries again.
  if (error == kSoundErrOutputsInUse) return;
  if (IsNoAudioDeviceError(error)) {
    // A machine without audio output: no box, and no further tries this run.
    noAudioOutput = true;
    return;
  }
  MessageBoxRequest box;
  box.owner = gSkatWnd[0];
  char text[1024];
  CurrentSoundDevice().ErrorText(error, text, sizeof text);
  box.text = text;
  box.buttons = BoxButtons::Ok;
  box.icon = BoxIcon::Error;
  CurrentMessageSink().ShowBox(box);
}

void PCSkatSoundFile::KillSkatSound() {
  if (currentDevice == 0) return;
  const uint32_t device = currentDevice;
  // Cleared before the calls, so that a nested KillSkatSound, for instance from an error box, does
  // not close the same device twice.
  currentDevice = 0;
  if (uint32_t e = CurrentSoundDevice().Stop(device)) ShowDeviceError(e);
  if (uint32_t e = CurrentSoundDevice().Close(device)) ShowDeviceError(e);
}

// Builds the full path of a sound file. On false, for a name that is empty or leads outside the
// folder or a path that does not fit, `out` is an empty string.
bool PCSkatSoundFile::SoundPath(int16_t number, char* out, size_t capacity) {
  if (capacity > 0) out[0] = '\0';
  char file[kIndStringSize + 1];
  file[0] = '\0';
  // The Doppelkopf program speaks its own game's words where the library
  // has them, and the shared ones elsewhere.
  if (gIsReroAbout && number >= 1000)
    CurrentLibraryLoader().String(soundLibrary, static_cast<uint16_t>(number + kDokoSoundIdOffset), file, sizeof file);
  if (file[0] == '\0') CurrentLibraryLoader().String(soundLibrary, static_cast<uint16_t>(number), file, sizeof file);
  if (!IsRelativeInside(file)) return false;
  const char* folder = gInstallFolderAtHarddisk[0] != '\0' ? gInstallFolderAtHarddisk : gPfadApplFolder;
  const size_t f = std::strlen(folder);
  // An empty folder counts as already ended, so no separator turns the relative name into an
  // absolute one.
  const bool sep = f == 0 || folder[f - 1] == '\\' || folder[f - 1] == '/';
  const char sepText[2] = {kPathSep, '\0'};
  int n = std::snprintf(out, capacity, "%s%s%s", folder, sep ? "" : sepText, file);
  // snprintf returns the length it needed, so a value of at least the capacity means a cut path,
  // which must not be opened.
  if (n < 0 || static_cast<size_t>(n) >= capacity) {
    if (capacity > 0) out[0] = '\0';
    return false;
  }
  return true;
}

void PCSkatSoundFile::SndStartFilePlay(int32_t, int16_t number, int32_t, bool wait) { StartPCSound(number, wait); }

void PCSkatSoundFile::Start(int16_t number, bool wait) { SndStartFilePlay(0, number, 0, wait); }

void PCSkatSoundFile::StartPCSound(int16_t number, bool wait) {
  if (noAudioOutput) return;
  // Set before the open, so CurrentSoundNumber also names a sound that failed to start.
  currentNumber = number;
  char path[kPathSize + kIndStringSize + 2];
  const bool named = SoundPath(number, path, sizeof path);
  // An open device gets up to six waits of 31 ticks, 186 in all, to be closed by code that runs
  // meanwhile; then it is stopped by force.
  for (int i = 0; i < 6 && currentDevice != 0; ++i) DelayServer(31);
  if (currentDevice != 0) KillSkatSound();
  if (static_cast<uint32_t>(TickCount() - gProgStartTicks) < 12) DelayServer(31);
  uint32_t device = 0;
  SoundDevice& dev = CurrentSoundDevice();
  // A missing (or refused) name opens nothing: the open fails as for an empty name.
  uint32_t e = dev.Open(named ? path : "", gSkatWnd[0], &device);
  if (e != 0) {
    ShowDeviceError(e);
    return;
  }
  // Stored before Play, so that KillSkatSound can close the device if playing fails or is
  // interrupted.
  currentDevice = device;
  if (wait) ++gDelayPlayInd;
  e = dev.Play(device, gSkatWnd[0], wait);
  if (wait) --gDelayPlayInd;
  if (e != 0) {
    ShowDeviceError(e);
    KillSkatSound();
    return;
  }
  // A waited sound is over here and its device can go; otherwise it stays open until the next
  // KillSkatSound.
  if (wait) KillSkatSound();
}

// ---------------------------------------------------------------------------
// Free functions

void InitSoundMgmt(SkatDisplayPref* pref) {
  // A second call changes nothing, not even the preferences in use.
  if (gSoundFile != nullptr) return;
  gSoundFile = new PCSkatSoundFile();
  gSoundFile->InitSound(pref);
}

void PlaySkatSound(int16_t number, int16_t seat) {
  PCSkatSoundFile* s = gSoundFile;
  if (s == nullptr) return;
  SkatDisplayPref* p = s->preferences;
  MediaTable& table = CurrentMediaTable();
  if (p != nullptr && p->animationOn != 0 && seat > 0 && number != 1501 && number != 1503 && number != 1509 &&
      table.Exists()) {
    // Seat 1 gives kind 17, seat 2 kind 18 and seat 3 kind 19; in game type 0 seat 2 takes 19 as
    // well.
    const VideoArten kind = static_cast<VideoArten>(seat == 2 && table.GetSpielTyp() == 0 ? 19 : 16 + seat);
    // The clip is asked to bring the sound itself, so playing it here too would double it. When no
    // clip runs, the plain sound follows.
    if (StartVideo(table.Window(), kind, table.GetMovieRoom(), number, seat, true, false)) return;
  }
  s->PlaySkatSound(number, seat);
}

void KillSkatSound() {
  if (gSoundFile != nullptr) gSoundFile->KillSkatSound();
}

// The number includes the speaker shift and stays after the sound has ended.
int32_t CurrentSoundNumber() { return gSoundFile != nullptr ? gSoundFile->currentNumber : 0; }
