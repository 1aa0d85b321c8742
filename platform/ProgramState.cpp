#include "platform/ProgramState.h"

namespace {
MessagePump* gPump = nullptr;
}  // namespace

MessagePump* SetMessagePump(MessagePump* pump) {
  MessagePump* previous = gPump;
  gPump = pump;
  return previous;
}

void DelayServer(uint32_t ticks) {
  uint32_t t0 = TickCount();
  if (ticks < 30 || gServerConExists || gPump == nullptr) {
    Delay(ticks, nullptr);
    return;
  }
  HWND port = nullptr;
  GetPort(&port);
  ++gDelayDepth;
  while (static_cast<uint32_t>(TickCount() - t0 + 25) < ticks) {
    // The quit message stays queued for the message loop of the entry point.
    if (!gPump->PumpOne()) break;
  }
  --gDelayDepth;
  SetPortA(port);
}
