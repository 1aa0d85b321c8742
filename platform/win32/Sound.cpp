// The system's multimedia device: "waveaudio" through the multimedia control
// interface.
#include <windows.h>
#include <mmsystem.h>

#include <cstring>

#include "platform/SoundDevice.h"

namespace {

class MciDevice : public SoundDevice {
 public:
  uint32_t Open(const char* path, HWND notify, uint32_t* device) override {
    *device = 0;
    if (waveOutGetNumDevs() == 0) return kSoundErrNoOutputDevice;
    MCI_OPEN_PARMSA open;
    std::memset(&open, 0, sizeof open);
    open.dwCallback = reinterpret_cast<DWORD_PTR>(notify);
    open.lpstrDeviceType = "waveaudio";
    open.lpstrElementName = path;
    MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
    if (e != 0) return static_cast<uint32_t>(e);
    *device = open.wDeviceID;
    KeepDriverLoaded();
    return 0;
  }
  uint32_t Play(uint32_t device, HWND notify, bool wait) override {
    MCI_PLAY_PARMS play;
    std::memset(&play, 0, sizeof play);
    play.dwCallback = reinterpret_cast<DWORD_PTR>(notify);
    return static_cast<uint32_t>(mciSendCommandA(static_cast<MCIDEVICEID>(device), MCI_PLAY,
                                                 wait ? MCI_WAIT : MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)));
  }
  uint32_t Stop(uint32_t device) override {
    return static_cast<uint32_t>(mciSendCommandA(static_cast<MCIDEVICEID>(device), MCI_STOP, 0, 0));
  }
  uint32_t Close(uint32_t device) override {
    return static_cast<uint32_t>(mciSendCommandA(static_cast<MCIDEVICEID>(device), MCI_CLOSE, 0, 0));
  }
  void ErrorText(uint32_t error, char* out, size_t capacity) override {
    if (capacity == 0) return;
    out[0] = '\0';
    if (!mciGetErrorStringA(error, out, static_cast<UINT>(capacity))) out[0] = '\0';
    out[capacity - 1] = '\0';
  }

 private:
  // A sound plays on a thread of the wave driver, which posts the end of the
  // sound and then returns through the driver's code; closing the last open
  // device unloads the driver. A device closed at once on that notice (or
  // stopped and closed for the next sound) could unload the driver while its
  // thread was still returning through it, and the program crashed on a
  // thread without any of its own code (seen under Wine). Once a device has
  // opened, the driver stays loaded until the program ends.
  void KeepDriverLoaded() {
    if (driverKept_) return;
    HMODULE driver = nullptr;
    const char* const names[] = {"mciwave.drv", "mciwave.dll"};
    for (const char* name : names)
      if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, name, &driver)) break;
    driverKept_ = true;
  }
  bool driverKept_ = false;
};

}  // namespace

SoundDevice& SystemSoundDevice() {
  static MciDevice device;
  return device;
}
