// The Mac-Toolbox-shaped interface that all game code is written against:
// the root object, memory handles, indexed strings and message boxes, ticks,
// delays, random numbers and the exit request.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PCTypes.h"

// ---------------------------------------------------------------------------
// Root object

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  virtual TObject* IObject() { return this; }
  // Ends the object; subclasses release what they own, then call the base.
  virtual void Free() { delete this; }
  virtual void Lock(unsigned char) {}

  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
};

// ---------------------------------------------------------------------------
// Memory handles: a handle is the address of its block; blocks stay in place
// until resized. At most kMaxHandles are alive at the same time.

constexpr int kMaxHandles = 400;
constexpr int16_t memFullErr = -207;

extern int16_t gMemError;
extern int16_t gHanBufStack;

char* NewHandle(int32_t size);
char* NewPtr(int32_t size);
char* SetHandleSize(char* h, int32_t size);
int32_t GetHandleSize(const char* h);
void DisposeHandle(char* h);
void DisposePtr(char* p);
int16_t MemError();
inline void HLock(char*) {}
inline void HUnlock(char*) {}
int16_t HandToHand(char** h);
void BlockMove(const void* from, void* to, int32_t n);
unsigned char MacSys_Error(int16_t code);
void SysBeep(int32_t);

// Test hooks: the index of a handle in the table (-1 when absent), the number of
// live handles, and a countdown after which allocations fail (-1: never).
int HandleTableIndex(const char* h);
int LiveHandleCount();
void FailAllocationsAfter(int successfulAllocations);

// ---------------------------------------------------------------------------
// Globals the shell sets at start-up.

extern HINSTANCE ghInst;
extern HWND ghWndMain;
extern unsigned char gEnglischVers;

// ---------------------------------------------------------------------------
// Indexed strings and argument insertion

constexpr int kIndStringSize = 254;  // GetIndString buffers hold at least this

// The string id of (list, index): the list's base id plus the index, 16-bit.
uint16_t IndStringId(int16_t list, int16_t index);
// The text of a string id ("" when missing), in Windows-1252.
void LoadProgramString(uint16_t id, char* buffer, size_t size);
void GetIndString(unsigned char* buffer, int16_t list, int16_t index);
void GetIndString(char* buffer, int16_t list, int16_t index);

// Replaces the first "^" when the character after it is `digit`; the result
// never exceeds `capacity` bytes including the terminator.
void MacInsertMsg(char digit, char* text, const char* argument, size_t capacity);
template <size_t N>
inline void MacInsertMsg(char digit, char (&text)[N], const char* argument) {
  MacInsertMsg(digit, text, argument, N);
}

void NumToString(int32_t value, unsigned char* out);
void NumToString(int32_t value, char* out);
void StringToNum(const unsigned char* text, int32_t* out);
void StringToNum(const char* text, int32_t* out);
inline char* p2cstr(char* s) { return s; }
inline unsigned char* p2cstr(unsigned char* s) { return s; }
inline char* c2pstr(char* s) { return s; }
inline unsigned char* c2pstr(unsigned char* s) { return s; }
void InsertCharInStr(char* text, char c);
void UnderlineToBlank(char* text);

// ---------------------------------------------------------------------------
// Message boxes

void Mac_Stop(int16_t list, int16_t index, const char* argument);
void Mac_StopDlog(int16_t list, int16_t index, const char* argument);
void Mac_StopWnd(HWND owner, int16_t list, int16_t index, const char* argument);
void Mac_Note(int16_t list, int16_t index, const char* argument);
void Mac_NoteWnd(HWND owner, int16_t list, int16_t index, const char* argument);
void Mac_Note2(int16_t list, int16_t index, const char* argument1, const char* argument2);
unsigned char Mac_NoteOK(int16_t list, int16_t index, const char* argument);
unsigned char Mac_NoteOKWND(HWND owner, int16_t list, int16_t index, const char* argument);
int16_t Mac_Note3Answ(int16_t list, int16_t index, const char* argument);
void TestStr(const char* text, int32_t number);
void PCSys_Error(uint32_t code);
void ShowPCSystemError();

// The programming-error box ("Programierungsfehler: ^1") with a short tag.
inline void ProgError(const char* tag) { Mac_Stop(192, 4, tag); }

// ---------------------------------------------------------------------------
// Ticks, delays, random numbers and the exit request

uint32_t TickCount();
void Delay(uint32_t ticks, uint32_t* elapsed);
void GetDateTime(uint32_t* seconds);

int16_t Random();
// `pairs` swaps of items[d1 & mask] and items[d2 & mask], where d1, d2 are two
// further draws of Random() each time: items and generator end as after those
// calls and swaps one by one.
void RandomSwaps(uint8_t* items, uint32_t mask, int pairs);
// The next `count` draws of Random() into out[0..count-1], in one call.
void RandomDraws(int16_t* out, int count);
void SetRandomSeed(uint32_t value);
uint32_t GetRandomState();

extern unsigned char gExitToShell;
void ExitToShell();
unsigned char ShouldExitToShell();
int16_t Gestalt(uint32_t selector, int32_t* response);

// ---------------------------------------------------------------------------
// The rest of the interface: resources and bitmaps, the drawing port, dialog
// items and menus, system services, the clip layer and the shell's globals.
#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/QuickTimePC.h"
#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
