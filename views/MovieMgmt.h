// Clips: short movies over the card table, the town anteroom and the story
// dialogs. At most four run at a time; the idle step keeps them running and
// removes finished ones; a caller can wait for their end while the message
// queue keeps running. Without a movie engine every request answers false.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MACDEFPC.h"

typedef unsigned char VideoArten;

constexpr int kMaxVideoClips = 4;
constexpr int kVideoKindCount = 55;

// Non-zero while a caller waits for the clips to end.
extern unsigned char gMovieIsPlay;

struct ActiveVideoClip {
  Point position{};  // top-left corner in the window
  tagRECT box{};     // in window coordinates
  MovieRecord* movie = nullptr;
  unsigned char endKind = 0;  // 1 table clip, 0 anteroom clip, 2 dialog clip
  HWND window = nullptr;
  int16_t soundNumber = -1;
  int16_t seat = 0;
  bool withSound = false;
  bool wait = false;
  VideoArten kind = 0;

  ActiveVideoClip() = default;
  ActiveVideoClip(const ActiveVideoClip& other) = default;
  ActiveVideoClip& operator=(const ActiveVideoClip& other);
};

// Where movies come from: the platform's movie engine by default.
class MovieSource {
 public:
  virtual ~MovieSource() = default;
  // Opens the movie file (already checked to be readable); null on failure.
  virtual MovieRecord* OpenMovie(const char* path);
  virtual void DisposeMovie(MovieRecord* movie);
  // Gives the movie time to play.
  virtual void Task(MovieRecord* movie);
};
MovieSource* SetMovieSource(MovieSource* source);

class MovieManager : public TObject {
 public:
  void InitMovieManager();
  void Free() override;

  bool StartVideo(HWND window, VideoArten kind, int16_t room, int16_t sound, int16_t seat, bool withSound,
                  bool wait);
  bool ServiceMovieTasks();
  void DelayToMovieEnd(int16_t index);
  void StopVideoFromSound(int16_t sound);
  bool DeleteAllMovieTasks();
  int16_t GetActiveVideoCount() const { return count; }
  void CheckAndSetClipRgn(MovieRecord* movie, VideoArten kind, const tagRECT& box);

  const ActiveVideoClip& Clip(int i) const { return clips[i]; }

  int16_t count = 0;
  ActiveVideoClip clips[kMaxVideoClips];
  bool starting = false;
  int16_t waitedClip = -1;

 protected:
  ~MovieManager() override = default;
  void DeleteVideo(int16_t index);
};

extern MovieManager* gMovieMgmt;

// Creates the manager (the card manager's set-up does this once).
void InitMovieMgmt();

// --- free functions -------------------------------------------------------

// The gate: refuses (false) when clips are off and the kind is below 50, when
// the kind is at most 16 and clip group bit 1 is set, or when it is 24..41 and
// clip group bit 2 is set; otherwise the manager decides.
bool StartVideo(HWND window, VideoArten kind, int16_t room, int16_t sound, int16_t seat, bool withSound,
                bool wait);
// True when no manager exists, else whether clips still run.
bool ServiceMovieTasks();
bool DeleteAllMovieTasks();
void StopVideoFromSound(int16_t sound);
int16_t GetActiveVideoCount();

// The clip's name with ":" separators ("G792:R2:Person3:SAu1P1R2.sor"), the
// size folder chosen by `cardSize`, the room digit by `room`; false for a kind
// outside 0..54.
bool ClipName(VideoArten kind, int16_t cardSize, int16_t room, bool english, char* out, size_t capacity);
// The full path: data folder (or program folder) + "film" + the name, every
// ":" turned into the folder separator.
bool ClipPath(VideoArten kind, int16_t cardSize, int16_t room, bool english, char* out, size_t capacity);
// The room part whose top-left corner places a table clip (kinds 0..42), -1
// for the other kinds.
int16_t ClipRoomPart(VideoArten kind);
// The place of kinds 43..54 (vertical, horizontal) for a card size, before the
// dialog frame is added for kinds 48 and above; false for other kinds.
bool ClipTablePosition(VideoArten kind, int16_t cardSize, Point* out);
// 1 for kinds 0..42, 0 for 43..47, 2 from 48.
unsigned char ClipEndKind(VideoArten kind);
