// The game record file: the one save file of the program. The recording game
// modules mirror every step of a deal into the game record; saving writes that
// record with the images of the game modules, the server's tables and the
// preferences into one binary file (version 114, little-endian, packed).
// No operation of the program reads a record file back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/FSTTOOLS.h"
#include "server/SkatServer.h"
#include "views/SkatFilePlayer.h"

class PlayModul;
class PlayModulBasis;
class SkatDisplayPref;
class SkatFile;

constexpr int32_t kSkatFileVersion = 114;

// The game record (138 bytes).
#pragma pack(push, 1)
struct SkatGameRecord {
  uint8_t cards[48];       // the deal (Skat: the first 32)
  int16_t spielart;        // game word of the declared game
  int16_t reizwerte[3];    // the bids of the three seats
  int16_t esp;             // declarer, -1 none
  uint8_t skatKarten[2];   // the two cards put into the skat
  uint8_t stiche[12][4];   // trick n in slot n - 1: three cards and a spare byte
  int16_t leader[12];      // leader of trick n at entry n (Skat: 1..10)
  int16_t viewMode;        // mode of the table view at the save, -1 initially
  int16_t finishMode;      // 0 during a deal, 1 after a series or pairing ended
  int16_t gameKind;        // 0 Skat, 1 Doppelkopf, 2 Schafkopf, -1 initially
};
#pragma pack(pop)
static_assert(sizeof(SkatGameRecord) == 138, "the game record is 138 bytes");
static_assert(offsetof(SkatGameRecord, stiche) == 60 && offsetof(SkatGameRecord, leader) == 108 &&
                  offsetof(SkatGameRecord, gameKind) == 136,
              "game record layout");

// Fixed sizes of the parts of the file.
constexpr int32_t kRecordSkatWorkSize = 250;
constexpr int32_t kRecordSkatModulSize = 160;
constexpr int32_t kRecordServerStateSize = 132;
constexpr int32_t kRecordServerRowSize = 25;

// Loads the league and cup server's part of a game record file (its bytes)
// into `server`: the file's game part is passed over (Skat, or no table).
// False when the file does not hold together; the server is then unchanged.
bool ReadRecordServerPart(const unsigned char* data, int32_t size, SkatServerCl* server);

// A four-player game module that writes its own game part (tag, score table,
// module and computer-player images) into the record file.
class RecordedGamePart {
 public:
  virtual ~RecordedGamePart() = default;
  virtual bool WriteRecordPart(SkatFile& file) = 0;
};

// Where the record file flushes, replaces and removes files. The system's by
// default; tests install their own.
class RecordFileSystem {
 public:
  virtual ~RecordFileSystem() = default;
  // Brings what was written through `handle` (the open file `name`) to disk.
  virtual bool Flush(void* handle, const char* name);
  // Puts `from` in the place of `to` (replacing it) in one step.
  virtual bool Replace(const char* from, const char* to);
  virtual bool Remove(const char* name);
};
RecordFileSystem* SetRecordFileSystem(RecordFileSystem* fs);

// The save dialog: fills `out` (capacity bytes) with the chosen file name;
// false when cancelled.
typedef bool (*SaveNameAsker)(const char* title, const char* defaultName, char* out, size_t capacity);

class SkatFile : public FSTExtendfile {
 public:
  SkatFile();

  // --- virtual operations in slot order ---
  virtual void SInitFile(PlayModul* skatModul, PlayModulBasis* dopModul, PlayModulBasis* schModul,
                         SkatDisplayPref* pref);
  virtual void DoNavSaveAsDocument() {}
  virtual bool SCreateFile(int16_t viewMode);
  virtual void DoNavOpenDocument() {}
  virtual bool SOpenFile() { return false; }
  virtual bool SFinderOpenFile() { return false; }
  virtual void KonvertToNewUnidata() {}
  virtual void KonvertLigatabTo2BAnz() {}
  virtual void SetActGame(int16_t kind);
  virtual void ObjContentToThis(const SkatFile* other);
  virtual void SetFinishMode(int16_t value);
  virtual void SetSpielmodus(int16_t spielart);
  virtual void SetKarten(const uint8_t* cards);
  virtual void SetReizwerte(const int16_t* three);
  virtual void SetESP(int16_t seat);
  virtual void SetSkatKarten(uint8_t card1, uint8_t card2);
  virtual void SetStich(int16_t number, const uint8_t* three, int16_t leader);
  virtual void SetSpieltabelle(char* table);
  // Reading is not offered: the program never reads a record file back.
  virtual bool PCRead(char*, int32_t) { return false; }
  virtual bool PCRead(int32_t*) { return false; }
  virtual char* PCReadHandle() { return nullptr; }

  void Free() override;
  void CloseFile() override;

  // Writes every part in order; false at the first short write.
  bool SWriteAllInfos();

  // Helpers for the parts (also used by the four-player modules).
  bool WriteBytes(const void* data, int32_t count);
  bool WriteZeros(int32_t count);
  bool WriteBlock(const char* handle);

  const SkatGameRecord& Record() const { return record_; }
  // True once a record file was written (or begun) in this run: the next save
  // reuses its name without asking.
  bool IsRecordOpen() const { return recordOpen_ != 0; }
  const char* RecordName() const { return recordName_; }

  int32_t version = kSkatFileVersion;
  PlayModul* skatModul = nullptr;
  PlayModulBasis* dopModul = nullptr;
  PlayModulBasis* schModul = nullptr;
  SkatDisplayPref* pref = nullptr;
  char* scoreTable = nullptr;

 protected:
  ~SkatFile() override = default;
  bool WriteSkatPart();
  bool WriteServerPart();
  bool WriteSkatComputerPlayer();
  bool WriteRowResults(const SkatServerCl* server, SkatServerCl::RowTable which, const char* table);

  // The table to write: the bound Skat module's score sheet as it is now when
  // the table given was that sheet (its handle moves when rows are added).
  const char* CurrentScoreTable() const;

  SkatGameRecord record_;
  unsigned char followsSkatSheet_ = 0;
  unsigned char recordOpen_ = 0;
  char recordName_[kFileNameSize];
};

class PCSkatFile : public SkatFile {
 public:
  bool SCreateFile(int16_t viewMode) override;
  // Save as: asks for a name even when the record has one, then writes the
  // record under it. Cancelled, the record keeps the name it had.
  bool SCreateFileAs(int16_t viewMode);
  bool SOpenFile() override { return false; }

  // The save dialog in use (the system's on Windows; natively one that cancels).
  static SaveNameAsker SetSaveNameAsker(SaveNameAsker asker);

 protected:
  ~PCSkatFile() override = default;
};

// The default record name of a game kind ("Skat.dat", "Vierer3.dat", "Schaf.dat"
// or, English, "Sheep.dat").
const char* DefaultRecordName(int16_t gameKind, bool english);

// The one record file of the run.
extern PCSkatFile* gFile;
