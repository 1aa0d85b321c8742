// The multimedia device that plays the program's wave files ("waveaudio").
// The Windows program uses the system's; native builds have none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PCTypes.h"

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens a "waveaudio" device on the file, notices to `notify`. 0 or the error.
  virtual uint32_t Open(const char* path, HWND notify, uint32_t* device) = 0;
  // Plays it: with an end notice to `notify`, or waiting for the end.
  virtual uint32_t Play(uint32_t device, HWND notify, bool wait) = 0;
  virtual uint32_t Stop(uint32_t device) = 0;
  virtual uint32_t Close(uint32_t device) = 0;
  // The system's text of an error (at most capacity - 1 characters).
  virtual void ErrorText(uint32_t error, char* out, size_t capacity) = 0;
};

// The system's device.
SoundDevice& SystemSoundDevice();

// Device errors the sound manager knows.
constexpr uint32_t kSoundErrNoOutputDevice = 0xFFFF0001u;  // the machine has no wave output
constexpr uint32_t kSoundErrOutputsInUse = 320;            // every wave output is busy
