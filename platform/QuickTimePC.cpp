// The clip layer without a movie engine: every call is safe with no movie, and
// the clip-region geometry is kept in the movie record.
#include "platform/QuickTimePC.h"

#include <cstring>

namespace {

// Keeps the state of a clip in its MovieRecord while playing nothing: starting sets a flag that
// the next MoviesTaskPC call clears, so a loop that polls IsMovieDonePC comes to an end. Opening a
// file and making a movie report kNoMovieEngine. Rectangles arrive as tagRECT and are stored as
// 16-bit values in the order top, left, bottom, right. CheckAndSetClipRgnPC derives the clip
// rectangles from the stored box, so SetMovieBoxPC has to come first.
QTRect Make(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
          static_cast<int16_t>(right)};
}

}  // namespace

QTRect ToQTRect(const tagRECT& r) { return Make(r.top, r.left, r.bottom, r.right); }

tagRECT FromQTRect(const QTRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Both rectangles are in the coordinates of box itself. out is written only when the result is
// true.
bool ClipRegionFor(const QTRect& box, int32_t kind, int32_t game, int32_t size, QTRect out[2]) {
  const int32_t T = box.top, L = box.left, B = box.bottom, R = box.right;
  const int32_t W = R - L, H = B - T;
  switch (kind) {
    case 2: {
      double f = size == 1 ? 0.25 : 0.45;
      // With L = 0 and W = 400, size 1 gives x = 100 and other sizes give 180. The region is the
      // full height right of x plus the lowest 30 percent left of it.
      int32_t x = L + static_cast<int32_t>(W * f);
      out[0] = Make(T, x, B, R);
      out[1] = Make(T + static_cast<int32_t>(H * 0.7), L, B, x);
      return true;
    }
    case 14:
      out[0] = Make(T, L + 5, T + H / 2, R);
      out[1] = Make(T + H / 2, L, B, R);
      return true;
    case 15:
      if (game != 0 || size != 1) return false;
      // With W = 200 the upper strip ends 103 before the right edge; the lower part starts one
      // unit below the strip.
      out[0] = Make(T, L, T + 12, R - (W / 2 + 3));
      out[1] = Make(T + 13, L, B, R);
      return true;
    case 24:
    case 29:
    case 34:
    case 39: {
      // d is the width of a strip at the right edge that is clipped away down to 10 below the
      // middle.
      int32_t d = size == 0 ? 100 : size == 1 ? 55 : 80;
      out[0] = Make(T, L, B, R - d);
      out[1] = Make(T + H / 2 + 10, R - d, B, R);
      return true;
    }
    default:
      return false;
  }
}

unsigned char MovieEngineBuiltIn() { return 0; }
unsigned char InitQuicktime() { return 0; }
void ExitQuicktime() {}

unsigned char IsMovieDonePC(MovieRecord* movie) { return movie == nullptr || !movie->started; }

// No movie is ever made here, so there is nothing to release.
void DisposeMoviePC(MovieRecord* movie) {
  if (movie != nullptr) movie->started = 0;
}

void MoviesTaskPC(MovieRecord* movie, int32_t) {
  if (movie != nullptr) movie->started = 0;  // nothing to play: a started movie ends at once
}

void StartMoviePC(MovieRecord* movie) {
  if (movie != nullptr) movie->started = 1;
}

void StopMoviePC(MovieRecord* movie) {
  if (movie != nullptr) movie->started = 0;
}

void GoToBeginningOfMoviePC(MovieRecord* movie) {
  if (movie != nullptr) movie->time = 0;
}

void SetMovieBoxPC(MovieRecord* movie, const tagRECT* r) {
  if (movie != nullptr && r != nullptr) movie->box = ToQTRect(*r);
}

void GetMovieBoxPC(MovieRecord* movie, tagRECT* out) {
  if (out == nullptr) return;
  *out = movie != nullptr ? FromQTRect(movie->box) : tagRECT{0, 0, 0, 0};
}

void SetMovieRatePC(MovieRecord* movie, int32_t rate) {
  if (movie != nullptr) movie->rate = rate;
}

int32_t GetMovieTimePC(MovieRecord* movie, TimeRecord* time) {
  int32_t t = movie != nullptr ? movie->time : 0;
  if (time != nullptr) {
    time->value = t;
    time->scale = 600;
    time->base = nullptr;
  }
  return t;
}

int16_t OpenMovieFilePC(const FSSpec*, int16_t* fileRef, signed char) {
  if (fileRef != nullptr) *fileRef = 0;
  return kNoMovieEngine;
}

int16_t NewMovieFromFilePC(MovieRecord** movie, int16_t, int16_t*, unsigned char*, int16_t, unsigned char* changed) {
  // A caller that ignores the error code still holds null, which the other movie calls accept.
  if (movie != nullptr) *movie = nullptr;
  if (changed != nullptr) *changed = 0;
  return kNoMovieEngine;
}

int16_t CloseMovieFilePC(int16_t) { return 0; }

int16_t NativePathNameToFSSpecPC(const char* path, FSSpec* fileSpec, int32_t) {
  if (fileSpec == nullptr) return kNoMovieEngine;
  std::memset(fileSpec->path, 0, sizeof fileSpec->path);
  // One byte less than the array is copied, so the zero fill above keeps the path terminated when
  // a longer one is cut.
  if (path != nullptr) std::strncpy(fileSpec->path, path, sizeof fileSpec->path - 1);
  return 0;
}

void* CreatePortAssociationPC(void*, char*, int32_t) { return nullptr; }
void DestroyPortAssociationPC(void*) {}

void CheckAndSetClipRgnPC(void* movie, int32_t kind, int32_t game, int32_t size) {
  MovieRecord* m = static_cast<MovieRecord*>(movie);
  if (m == nullptr) return;
  QTRect region[2];
  // A kind without a region leaves clip and hasClip as they were.
  if (!ClipRegionFor(m->box, kind, game, size, region)) return;
  m->clip[0] = region[0];
  m->clip[1] = region[1];
  m->hasClip = 1;
}
