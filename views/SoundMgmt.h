// Sounds and voices: every sound of the program is asked for by a number and a
// seat. The manager picks a variant and the voice of the seat, looks the
// number up in the sound library (string n: the wave file of sound n) and
// plays the file on the multimedia "waveaudio" device. Without a sound library,
// or on a machine without an audio output device, nothing plays and nothing
// waits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/FSTTOOLS.h"
#include "platform/SoundDevice.h"

class SkatDisplayPref;

// The device in use: the system's (platform/SoundDevice.h) unless a test
// installed its own.
SoundDevice& CurrentSoundDevice();
// Installs a device (null restores the default); returns the previous one.
SoundDevice* SetSoundDevice(SoundDevice* device);

// True for the errors of a machine without a usable audio output: they show no
// box and switch the sound off for the run.
bool IsNoAudioDeviceError(uint32_t error);

// A voice's record (24 bytes): 100, four blanks, the English flag, the index,
// the number base, 1.
struct SpeakerRecord {
  int32_t hundred;
  char type[4];
  int32_t english;
  int32_t index;
  int32_t numberBase;
  int32_t one;
};
static_assert(sizeof(SpeakerRecord) == 24, "speaker record is 24 bytes");
constexpr int kSpeakerCount = 6;

class SkatSoundFile : public FSTfile {
 public:
  // --- virtual operations in slot order ---
  virtual void InitSound() {}
  virtual void ReloadSpeakers() {}
  virtual void SetPlaySpeaker(int16_t kind) { (void)kind; }
  virtual int16_t CalcRightStimme(int16_t number, int16_t seat, int16_t* speaker);
  virtual int16_t SwitchSoundInGroup(int16_t number);
  virtual void DelayPlaySound(uint32_t ticks, int16_t number, int16_t* result);
  virtual bool PlaySkatSound(int16_t number, int16_t seat);
  virtual void KillSkatSound() {}

  SkatDisplayPref* preferences = nullptr;
  HINSTANCE soundLibrary = nullptr;
  bool soundAvailable = false;
  bool alternativeSet = false;
  SpeakerRecord* speakers[kSpeakerCount] = {};
  int16_t currentGroup = -1;
  int16_t lastReminder = -1;
  uint32_t currentDevice = 0;
  int32_t currentNumber = 0;

 protected:
  ~SkatSoundFile() override = default;
  // Starts the wave file of a number (the Windows subclass).
  virtual void Start(int16_t number, bool wait) { (void)number, (void)wait; }
  void Play(int16_t number);
  void PlayAnnouncement(int16_t number, int16_t seat, uint32_t after, bool oldGermanStep);
  bool GroupOn(int index) const;
  bool delayDone_ = false;
};

class PCSkatSoundFile : public SkatSoundFile {
 public:
  void Free() override;
  void SetPlaySpeaker(int16_t kind) override { (void)kind; }
  void DelayPlaySound(uint32_t ticks, int16_t number, int16_t* result) override;
  void KillSkatSound() override;
  virtual void InitSound(SkatDisplayPref* pref);
  virtual void SndStartFilePlay(int32_t unused, int16_t number, int32_t unused2, bool wait);

  // The wave file of a number: data folder (or program folder) + the library's
  // string; false when the string is missing or not a name inside that folder.
  bool SoundPath(int16_t number, char* out, size_t capacity);
  // A device error made the manager give up (no audio output on this machine).
  bool noAudioOutput = false;

 protected:
  ~PCSkatSoundFile() override = default;
  void Start(int16_t number, bool wait) override;
  void StartPCSound(int16_t number, bool wait);
  void ShowDeviceError(uint32_t error);
};

extern PCSkatSoundFile* gSoundFile;

// Creates the manager and loads the sound library.
void InitSoundMgmt(SkatDisplayPref* pref);
// The one way to ask for a sound (seat -1: no speaker). With clips on, a seat
// above 0 speaks through a clip when one starts.
void PlaySkatSound(int16_t number, int16_t seat);
void KillSkatSound();
// The number of the sound last started (for the end notice).
int32_t CurrentSoundNumber();
