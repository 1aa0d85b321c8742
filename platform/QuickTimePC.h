// The clip layer. The program reaches its clips only through these calls. No
// movie engine is present on this platform: InitQuicktime answers false (the
// program then runs without clips) and every movie call is safe with no movie.
#pragma once

#include <cstdint>

#include "platform/PCTypes.h"

// A rectangle in the movie engine's order (top, left, bottom, right; 16 bits).
struct QTRect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// A movie: its box and its display clip region (up to two rectangles).
struct MovieRecord {
  QTRect box;
  int32_t rate;  // 16.16 fixed point
  int32_t time;
  unsigned char started;
  unsigned char hasClip;
  QTRect clip[2];
};

struct FSSpec {
  char path[256];
};
struct TimeRecord {
  int64_t value;
  int32_t scale;
  void* base;
};

// Error of the movie calls when no movie engine is present.
constexpr int16_t kNoMovieEngine = -2093;

// Whether this build carries a movie engine at all (it does not): without one,
// nothing the user installs can make clips play.
unsigned char MovieEngineBuiltIn();
unsigned char InitQuicktime();
void ExitQuicktime();
unsigned char IsMovieDonePC(MovieRecord* movie);
void DisposeMoviePC(MovieRecord* movie);
void MoviesTaskPC(MovieRecord* movie, int32_t maxMilliseconds);
void StartMoviePC(MovieRecord* movie);
void StopMoviePC(MovieRecord* movie);
void GoToBeginningOfMoviePC(MovieRecord* movie);
void SetMovieBoxPC(MovieRecord* movie, const tagRECT* r);
void GetMovieBoxPC(MovieRecord* movie, tagRECT* out);
void SetMovieRatePC(MovieRecord* movie, int32_t rate);
int32_t GetMovieTimePC(MovieRecord* movie, TimeRecord* time);
int16_t OpenMovieFilePC(const FSSpec* fileSpec, int16_t* fileRef, signed char permission);
int16_t NewMovieFromFilePC(MovieRecord** movie, int16_t fileRef, int16_t* resId, unsigned char* name,
                           int16_t flags, unsigned char* changed);
int16_t CloseMovieFilePC(int16_t fileRef);
int16_t NativePathNameToFSSpecPC(const char* path, FSSpec* fileSpec, int32_t flags);
void* CreatePortAssociationPC(void* window, char* storage, int32_t flags);
void DestroyPortAssociationPC(void* window);
void CheckAndSetClipRgnPC(void* movie, int32_t kind, int32_t game, int32_t size);

// Rectangle conversions between the program's order and the movie engine's.
QTRect ToQTRect(const tagRECT& r);
tagRECT FromQTRect(const QTRect& r);
// The two rectangles of the clip region for a movie box, clip kind, card game
// and room size; false when that kind has no clip region.
bool ClipRegionFor(const QTRect& box, int32_t kind, int32_t game, int32_t size, QTRect out[2]);
