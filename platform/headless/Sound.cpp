// Native builds have no audio output: every sound fails to open.
#include "platform/SoundDevice.h"

namespace {

class NoDevice : public SoundDevice {
 public:
  uint32_t Open(const char*, HWND, uint32_t* device) override {
    *device = 0;
    return kSoundErrNoOutputDevice;
  }
  uint32_t Play(uint32_t, HWND, bool) override { return kSoundErrNoOutputDevice; }
  uint32_t Stop(uint32_t) override { return 0; }
  uint32_t Close(uint32_t) override { return 0; }
  void ErrorText(uint32_t, char* out, size_t capacity) override {
    if (capacity > 0) out[0] = '\0';
  }
};

}  // namespace

SoundDevice& SystemSoundDevice() {
  static NoDevice device;
  return device;
}
