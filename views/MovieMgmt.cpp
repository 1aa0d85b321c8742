/*
 * Plays film clips over the game's windows and has the picture beneath them redrawn when they end.
 * StartVideo turns kind, card size and room into a path, opens the movie through the installed
 * source, places it and appends it to the manager's list. ServiceMovieTasks must then be called
 * repeatedly: it drives the running movies and hands finished ones to DeleteVideo, which disposes
 * them and asks the media table for repairs. Running clips fill the slots from 0 to count - 1
 * without gaps, so a removal shifts later indexes. The kind number decides name, place and end
 * handling, so the tables and range checks must change together.
 */
#include "views/MovieMgmt.h"

#include <cstdio>
#include <cstring>

#include "platform/FSTTOOLS.h"
#include "platform/ProgramState.h"
#include "platform/SystemVars.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/MediaTable.h"
#include "views/SoundMgmt.h"

MovieManager* gMovieMgmt = nullptr;
unsigned char gMovieIsPlay = 0;

namespace {

MovieSource gEngineSource;
MovieSource* gSource = &gEngineSource;

const char* SizeFolder(int16_t cardSize) {
  switch (cardSize) {
    case 0: return "G792:";
    case 1: return "G636:";
    case 2:
    case 3: return "G1016:";
    default: return "";
  }
}

// Room 0 gives '1', room 2 gives '3' and room 5 gives '6'. A room outside 1 to 5 falls back to
// '1'.
char RoomDigit(int16_t room) { return room >= 1 && room <= 5 ? static_cast<char>('1' + room) : '1'; }

// Kinds 0..22: folder, file name before the room digit, after it, room part.
struct TableClip {
  const char* folder;
  const char* head;
  const char* tail;  // null: the name has no room digit
  int16_t part;
};
const TableClip kTableClips[23] = {
    {"Person4:", "MiLDaR", ".sor", 9},     {"Person4:", "MiRDaR", ".sor", 10},
    {"Beide:", "MiHerrR", ".sor", 11},     {"Person3:", "MiLDaR", "S.sor", 9},
    {"Person4:", "VeIchRAD.sor", nullptr, 12}, {"Person4:", "Ve1PeR", "D.sor", 13},
    {"Person4:", "Ve2PeR", "D.sor", 14},   {"Person4:", "Ve3PeR", "D.sor", 15},
    {"Person3:", "VeIchRUV.sor", nullptr, 16}, {"Person3:", "Ve1PeR", "S.sor", 17},
    {"Person3:", "Ve2PeR", "S.sor", 18},   {"Person4:", "AuIchRA.sor", nullptr, 19},
    {"Person4:", "Au1PeR", "D.sor", 20},   {"Person4:", "Au2PeR", "D.sor", 21},
    {"Beide:", "Au3PeR", ".sor", 22},      {"Person3:", "AuIchRUV.sor", nullptr, 19},
    {"Person3:", "Au1PeR", "S.sor", 20},   {"Beide:", "Red1PeR", ".sor", 23},
    {"Person4:", "Red2PeR", ".sor", 24},   {"Beide:", "Red3PeR", ".sor", 25},
    {"Beide:", "Kop1PeR", ".sor", 26},     {"Person4:", "Kop2PeR", ".sor", 27},
    {"Beide:", "Kop3PeR", ".sor", 28},
};
// Kinds 23..42: five clips per hand size (none, one, two, three or more cards).
const TableClip kCardClips[5] = {
    {"Person3:", "SAu1P", ".sor", 29}, {"Person4:", "Aus1P", ".sor", 29}, {"Person4:", "Aus2P", ".sor", 30},
    {"Beide:", "Aus3P", ".sor", 31},   {"Beide:", "Ass3P", ".sor", 31},
};
// Indexed by (kind - 23) / 5, while the remainder picks the entry of kCardClips. Kind 30 gives 7,
// so quotient 1 and remainder 2: character '2' and the "Aus2P" clip.
const char kCardClipPlayer[4] = {'1', '2', '3', '6'};

// Kinds 43..54: name and the places for G636, G792 and G1016.
struct NamedClip {
  const char* name;
  Point at[3];
};
const NamedClip kNamedClips[12] = {
    {"Reden.sor", {{33, 131}, {25, 183}, {33, 258}}},
    {"Reden Ende.sor", {{33, 131}, {25, 183}, {33, 258}}},
    {"Katze.sor", {{34, 0}, {27, 0}, {36, 0}}},
    {"Skelett.sor", {{34, 0}, {27, 0}, {36, 0}}},
    {"Schauen.sor", {{34, 93}, {26, 132}, {36, 183}}},
    {"faust.sor", {{9, 317}, {9, 317}, {9, 317}}},
    {"Kopfsch\x9Ftteln.sor", {{32, 427}, {32, 427}, {32, 427}}},  // Mac Roman "ü"
    {"TormoMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"TrinkenMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"AusgeschiedenMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"FeiglingMovie", {{0, 0}, {0, 0}, {0, 0}}},
    {"PleiteMovie", {{0, 0}, {0, 0}, {0, 0}}},
};

bool Append(char* out, size_t capacity, size_t* len, const char* text) {
  size_t n = std::strlen(text);
  // The 1 is for the terminating zero, which the memcpy also copies. With capacity 128 and length
  // 120, seven more characters fit and eight are refused, leaving the text as it was.
  if (*len + n + 1 > capacity) return false;
  std::memcpy(out + *len, text, n + 1);
  *len += n;
  return true;
}

SkatDisplayPref* Prefs() { return gSkatPref; }

// A dialog clip's place is given from the dialog's frame: into its client area.
void DialogFrame(Point* p) {
  const Point offset = GetDlogClientOffset();
  p->h += offset.h;
  p->v += offset.v;
}

void PumpOneMessage() {
  // Swapping in null is how the current pump is read; it must be put back before PumpOne runs, so
  // that code called from there finds it installed.
  MessagePump* pump = SetMessagePump(nullptr);
  SetMessagePump(pump);
  if (pump != nullptr) pump->PumpOne();
}

}  // namespace

// ---------------------------------------------------------------------------
// Names and places

bool ClipName(VideoArten kind, int16_t cardSize, int16_t room, bool english, char* out, size_t capacity) {
  if (capacity == 0) return false;
  out[0] = '\0';
  size_t len = 0;
  const char digit[2] = {RoomDigit(room), '\0'};
  if (kind <= 42) {
    const TableClip* c;
    char head[16];
    if (kind <= 22) {
      c = &kTableClips[kind];
      std::snprintf(head, sizeof head, "%s", c->head);
    } else {
      c = &kCardClips[(kind - 23) % 5];
      // The hand size character and an 'R' go between head and room digit: kind 30 gives
      // "Aus2P2R", and in room 2 the file is "Aus2P2R3.sor".
      std::snprintf(head, sizeof head, "%s%cR", c->head, kCardClipPlayer[(kind - 23) / 5]);
    }
    // These four kinds are the ones with a null tail. Their names carry no room digit and their
    // files lie under R1 whatever the room, so a new entry without a tail must be added here too.
    const bool roomOne = kind == 4 || kind == 8 || kind == 11 || kind == 15;
    char roomFolder[4] = {'R', roomOne ? '1' : digit[0], ':', '\0'};
    bool ok = Append(out, capacity, &len, SizeFolder(cardSize)) && Append(out, capacity, &len, roomFolder) &&
              Append(out, capacity, &len, c->folder) && Append(out, capacity, &len, head);
    if (ok && c->tail != nullptr) ok = Append(out, capacity, &len, digit) && Append(out, capacity, &len, c->tail);
    if (!ok) out[0] = '\0';
    return ok;
  }
  if (kind >= kVideoKindCount) return false;
  const NamedClip& n = kNamedClips[kind - 43];
  bool ok = true;
  // Kinds 43 to 47 lie in a folder per card size, 48 and 49 use the bare name, and from 50 on the
  // language picks the ending: kind 50 in English is "TormoMovieEng.sor".
  if (kind <= 47) ok = Append(out, capacity, &len, "Vorraum:") && Append(out, capacity, &len, SizeFolder(cardSize));
  ok = ok && Append(out, capacity, &len, n.name);
  if (ok && kind >= 50) ok = Append(out, capacity, &len, english ? "Eng.sor" : ".sor");
  if (!ok) out[0] = '\0';
  return ok;
}

bool ClipPath(VideoArten kind, int16_t cardSize, int16_t room, bool english, char* out, size_t capacity) {
  char name[128];
  if (!ClipName(kind, cardSize, room, english, name, sizeof name)) return false;
  const char* folder = gInstallFolderAtHarddisk[0] != '\0' ? gInstallFolderAtHarddisk : gPfadApplFolder;
  size_t f = std::strlen(folder);
  // A folder that already ends in a separator gets no second one, and an empty folder gets none,
  // which keeps the path relative.
  const bool sep = f > 0 && (folder[f - 1] == '\\' || folder[f - 1] == '/');
  int n = std::snprintf(out, capacity, "%s%sfilm:%s", folder, (f > 0 && !sep) ? ":" : "", name);
  if (n < 0 || static_cast<size_t>(n) >= capacity) {
    if (capacity > 0) out[0] = '\0';
    return false;
  }
  // Conversion starts behind the install folder, so a drive colon such as the one in "C:"
  // survives.
  for (char* p = out + f; *p != '\0'; ++p)
    if (*p == ':') *p = kPathSep;
  return true;
}

int16_t ClipRoomPart(VideoArten kind) {
  if (kind <= 22) return kTableClips[kind].part;
  if (kind <= 42) return kCardClips[(kind - 23) % 5].part;
  // Kinds from 43 on have no room part; ClipTablePosition places them.
  return -1;
}

bool ClipTablePosition(VideoArten kind, int16_t cardSize, Point* out) {
  if (kind < 43 || kind >= kVideoKindCount) return false;
  const NamedClip& n = kNamedClips[kind - 43];
  // From kind 48 on the three places are equal, so card size is not asked.
  if (kind >= 48) {
    *out = n.at[0];
    return true;
  }
  switch (cardSize) {
    case 1: *out = n.at[0]; return true;
    // The places are stored in the order G636, G792, G1016, so card sizes 0 and 1 are crossed over
    // here. Kind 43 at size 0 takes {25, 183}: 25 down, 183 across.
    case 0: *out = n.at[1]; return true;
    case 2:
    case 3: *out = n.at[2]; return true;
    default: *out = Point{0, 0}; return true;
  }
}

// End kind 1 repairs the table, 0 redraws the town view and 2 leaves the picture alone;
// DeleteVideo acts on it.
unsigned char ClipEndKind(VideoArten kind) { return kind <= 42 ? 1 : kind <= 47 ? 0 : 2; }

// ---------------------------------------------------------------------------
// Movies

MovieRecord* MovieSource::OpenMovie(const char* path) {
  FSSpec fileSpec;
  if (NativePathNameToFSSpecPC(path, &fileSpec, 0) != 0) return nullptr;
  int16_t ref = 0;
  if (OpenMovieFilePC(&fileSpec, &ref, 1) != 0) return nullptr;
  MovieRecord* movie = nullptr;
  int16_t resId = 0;
  int16_t err = NewMovieFromFilePC(&movie, ref, &resId, nullptr, 1, nullptr);
  // The file is closed whether or not the movie was made, so no path leaks the reference. A movie
  // left behind by a failed call is disposed below.
  CloseMovieFilePC(ref);
  if (err != 0) {
    if (movie != nullptr) DisposeMoviePC(movie);
    return nullptr;
  }
  return movie;
}

void MovieSource::DisposeMovie(MovieRecord* movie) { DisposeMoviePC(movie); }

void MovieSource::Task(MovieRecord* movie) { MoviesTaskPC(movie, 0); }

// DeleteVideo gives a movie to the source installed at that time, not the one that opened it.
// Switch sources only while no clip is running.
MovieSource* SetMovieSource(MovieSource* source) {
  MovieSource* old = gSource;
  gSource = source != nullptr ? source : &gEngineSource;
  return old;
}

// Copies the movie pointer, not the movie, so for a moment during a shift two slots name the same
// one. A field added to the clip must be added here, or it is lost when clips move up.
ActiveVideoClip& ActiveVideoClip::operator=(const ActiveVideoClip& o) {
  position = o.position;
  box = o.box;
  movie = o.movie;
  endKind = o.endKind;
  window = o.window;
  soundNumber = o.soundNumber;
  seat = o.seat;
  withSound = o.withSound;
  wait = o.wait;
  kind = o.kind;
  return *this;
}

void InitMovieMgmt() {
  if (gMovieMgmt != nullptr) return;
  gMovieMgmt = new MovieManager();
  gMovieMgmt->InitMovieManager();
}

void MovieManager::InitMovieManager() {
  count = 0;
  starting = false;
  waitedClip = -1;
}

void MovieManager::Free() {
  // The clips go first, while the manager is still reachable through gMovieMgmt for code called
  // during the repairs.
  DeleteAllMovieTasks();
  if (gMovieMgmt == this) gMovieMgmt = nullptr;
  TObject::Free();
}

void MovieManager::CheckAndSetClipRgn(MovieRecord* movie, VideoArten kind, const tagRECT&) {
  SkatDisplayPref* p = Prefs();
  CheckAndSetClipRgnPC(movie, kind, CurrentMediaTable().Exists() ? CurrentMediaTable().GetSpielTyp() : 0,
                       p != nullptr ? p->cardSize : 0);
}

bool MovieManager::StartVideo(HWND window, VideoArten kind, int16_t room, int16_t sound, int16_t seat,
                              bool withSound, bool wait) {
  // count is also the next free index, so the limit must be checked before anything is opened.
  if (count >= kMaxVideoClips || window == nullptr || !gHaveQuicktime) return false;
  HWND front = FrontWindow();
  if (front != window && front != ghWndMain) return false;
  if (kind >= kVideoKindCount) return false;

  SkatDisplayPref* p = Prefs();
  const int16_t cardSize = p != nullptr ? p->cardSize : 0;
  char path[kPathSize + 64];
  if (!ClipPath(kind, cardSize, room, gEnglischVers != 0, path, sizeof path)) return false;
  {
    // Tries to open the file for reading first and closes it again, so a missing clip simply
    // returns false before port or list are touched.
    FSTfile* probe = new FSTfile();
    probe->InitFile(path, fsRdPerm);
    const bool readable = probe->HasHandle();
    probe->Free();
    if (!readable) return false;
  }
  FSSpec fileSpec;
  if (NativePathNameToFSSpecPC(path, &fileSpec, 0) != 0) return false;

  HWND oldPort = nullptr;
  GetPort(&oldPort);
  if (FrontWindow() != window) SetPortA(window);

  // One speaking clip at a time.
  if (gSoundFile != nullptr && seat >= 0) {
    // The wait ends when slot 0 is empty or holds a clip with a negative seat. Servicing inside
    // the loop is what removes finished clips.
    while (count > 0 && clips[0].seat >= 0) {
      DelayServer(60);
      ServiceMovieTasks();
    }
  }

  MovieRecord* movie = gSource->OpenMovie(path);
  if (movie == nullptr) {
    if (oldPort != nullptr) SetPortA(oldPort);
    return false;
  }

  Point at{0, 0};
  const unsigned char endKind = ClipEndKind(kind);
  if (kind <= 42) {
    tagRECT area{0, 0, 0, 0};
    if (CurrentMediaTable().Exists()) CurrentMediaTable().GetAreaFromRoomPart(ClipRoomPart(kind), area);
    // Point takes the vertical value first, tagRECT the horizontal one.
    at = Point{area.top, area.left};
  } else {
    ClipTablePosition(kind, cardSize, &at);
    if (kind >= 48) DialogFrame(&at);
  }

  // Read only now, because the wait above may have removed clips and changed count.
  const int16_t index = count;
  ActiveVideoClip& c = clips[index];
  c.movie = movie;
  c.soundNumber = sound;
  c.seat = seat;
  c.withSound = withSound;
  c.window = window;
  c.position = at;
  c.wait = wait;
  c.kind = kind;
  c.endKind = endKind;
  tagRECT box{0, 0, 0, 0};
  GetMovieBoxPC(movie, &box);
  // Keeps the movie's own size and moves it to the chosen place. With at {33, 131} and a 100 by 80
  // movie the box is left 131, top 33, right 231, bottom 113.
  box = tagRECT{at.h, at.v, at.h + (box.right - box.left), at.v + (box.bottom - box.top)};
  c.box = box;
  const Point origin = GetWndScreenOrigin(window);
  // The movie is placed in screen coordinates, while c.box stays relative to the window because
  // DeleteVideo redraws with it.
  tagRECT screen{box.left + origin.h, box.top + origin.v, box.right + origin.h, box.bottom + origin.v};
  SetMovieBoxPC(movie, &screen);
  SetMovieRatePC(movie, 0x10000);
  CheckAndSetClipRgn(movie, kind, box);
  StopMoviePC(movie);
  GoToBeginningOfMoviePC(movie);
  StartMoviePC(movie);
  // Counted only once the record is filled and the movie started, so ServiceMovieTasks never meets
  // a half-built slot.
  ++count;

  if (sound != -1) {
    // While this is set, StopVideoFromSound ignores one call for a sound up to 1512, so starting
    // the clip's own sound does not remove the clip.
    starting = true;
    ServiceMovieTasks();
    if (gSoundFile != nullptr) gSoundFile->PlaySkatSound(sound, seat);
    starting = false;
  }
  if (wait) DelayToMovieEnd(index);
  if (oldPort != nullptr) SetPortA(oldPort);
  return true;
}

bool MovieManager::ServiceMovieTasks() {
  HWND oldPort = nullptr;
  GetPort(&oldPort);
  for (int16_t i = 0; i < count; ++i) {
    ActiveVideoClip& c = clips[i];
    // Cuts short a seat's table clip with sound once its movie time passes 600, but only while
    // gDelayPlayInd is 0.
    bool cut = gDelayPlayInd == 0 && c.soundNumber != -1 && c.seat >= 1 && c.endKind == 1 &&
               GetMovieTimePC(c.movie, nullptr) > 600;
    if (IsMovieDonePC(c.movie) || cut) {
      DeleteVideo(i);
      // DeleteVideo moved the next clip into this slot, so the same index is visited again.
      --i;
      continue;
    }
    if (c.window != nullptr) SetPortA(c.window);
    gSource->Task(c.movie);
  }
  if (oldPort != nullptr) SetPortA(oldPort);
  return count > 0;
}

// Returns only when the whole list is empty, not just when the clip at index has ended. Messages
// are pumped between the rounds. gDelayDepth is raised meanwhile, unless the sole clip is one with
// end kind 0.
void MovieManager::DelayToMovieEnd(int16_t index) {
  waitedClip = index;
  gMovieIsPlay = 1;
  const bool nested = !(count == 1 && clips[0].endKind == 0);
  if (nested) ++gDelayDepth;
  while (ServiceMovieTasks()) PumpOneMessage();
  if (nested) --gDelayDepth;
  gMovieIsPlay = 0;
}

void MovieManager::DeleteVideo(int16_t index) {
  if (index < 0 || index >= count) return;
  // A copy is needed because the shift overwrites the slot, and the repairs below still use its
  // window, box and kind. The list is already consistent again when the table is called.
  ActiveVideoClip gone = clips[index];
  for (int16_t i = index; i + 1 < count; ++i) clips[i] = clips[i + 1];
  --count;
  clips[count] = ActiveVideoClip();
  gSource->DisposeMovie(gone.movie);
  if (waitedClip == index) {
    bool anyWaited = false;
    for (int16_t i = 0; i < count; ++i) anyWaited = anyWaited || clips[i].wait;
    if (!anyWaited) waitedClip = -1;
  }
  MediaTable& table = CurrentMediaTable();
  if (gone.endKind == 0) {
    table.RedrawVorraum(gone.window);
  } else if (gone.endKind == 1 && table.Exists()) {
    // Kind 14 moves the table on before the redraw, so the new state is what gets drawn. Kinds 0
    // to 13, 15 and 16 ask for no redraw.
    if (gone.kind == 14) {
      table.AfterAufheben();
      table.RedrawClipped(gone.window, gone.box);
    } else if (gone.kind >= 17) {
      table.RedrawClipped(gone.window, gone.box);
    }
  }
}

void MovieManager::StopVideoFromSound(int16_t sound) {
  // Uses up the exemption set by StartVideo: the flag is cleared, so a second call does stop
  // clips.
  if (starting && sound <= 1512) {
    starting = false;
    return;
  }
  for (int16_t i = 0; i < count; ++i) {
    if (clips[i].soundNumber != -1 && clips[i].withSound) {
      StopMoviePC(clips[i].movie);
      DeleteVideo(i);
      --i;
    }
  }
}

bool MovieManager::DeleteAllMovieTasks() {
  const bool any = count > 0;
  while (count > 0) DeleteVideo(static_cast<int16_t>(count - 1));
  return any;
}

// ---------------------------------------------------------------------------
// Free functions

bool StartVideo(HWND window, VideoArten kind, int16_t room, int16_t sound, int16_t seat, bool withSound,
                bool wait) {
  // Without preferences animation counts as off, and then only kinds 50 and above play. Bit 1 of
  // animationSkips drops kinds 0 to 16, bit 2 kinds 24 to 41.
  SkatDisplayPref* p = Prefs();
  const int16_t on = p != nullptr ? p->animationOn : 0;
  const int16_t skips = p != nullptr ? p->animationSkips : 0;
  if (on == 0 && kind < 50) return false;
  if (kind <= 16 && (skips & 1) != 0) return false;
  if (kind >= 24 && kind <= 41 && (skips & 2) != 0) return false;
  if (gMovieMgmt == nullptr) return false;
  return gMovieMgmt->StartVideo(window, kind, room, sound, seat, withSound, wait);
}

// Without a manager the answer is true as well, so true alone does not prove that a clip is
// running.
bool ServiceMovieTasks() { return gMovieMgmt == nullptr ? true : gMovieMgmt->ServiceMovieTasks(); }

bool DeleteAllMovieTasks() { return gMovieMgmt != nullptr && gMovieMgmt->DeleteAllMovieTasks(); }

void StopVideoFromSound(int16_t sound) {
  if (gMovieMgmt != nullptr) gMovieMgmt->StopVideoFromSound(sound);
}

int16_t GetActiveVideoCount() { return gMovieMgmt != nullptr ? gMovieMgmt->GetActiveVideoCount() : 0; }
