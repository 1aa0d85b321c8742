/*
 * Saves a running game and the server's tables as one binary file. The setters gather the state of
 * play in a fixed record, and SWriteAllInfos writes the version, that record, the part of the
 * current game, the server part and the preferences, in this order. The order and the fixed sizes
 * are the format: absent parts are mostly filled with zeros or empty blocks, so that a reader can
 * find its way by counting bytes. PCSkatFile chooses the name and writes through a temporary file,
 * and ReadRecordServerPart walks the same layout to reach the server part.
 */
#include "views/SkatFile.h"

#include <cstdio>
#include <cstring>

#include "platform/MACDEFPC.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/OopBridge.h"
#include "skat/module/PlayModul.h"
#include "views/RecordImage.h"

PCSkatFile* gFile = nullptr;

// ---------------------------------------------------------------------------
// Flush, replace and remove

bool RecordFileSystem::Flush(void* handle, const char*) { return PCFlushFile(handle); }

bool RecordFileSystem::Replace(const char* from, const char* to) { return PCReplaceFile(from, to); }

bool RecordFileSystem::Remove(const char* name) { return PCDeleteFile(name) != 0; }

namespace {

RecordFileSystem gSystemFs;
// Not null at any time: SetRecordFileSystem puts the system's own one back when it is given null.
RecordFileSystem* gFs = &gSystemFs;

using record_image::Image;

// The Skat module's own fields as they lie in memory in the 32-bit program,
// from the saved deal through the record-file reference of the recording
// subclass (160 bytes). References are meaningless outside the run and are
// written as 0.
void SkatModulImage(const PlayModul& m, uint8_t out[kRecordSkatModulSize]) {
  // Built field by field instead of copied from the object, because references and alignment
  // differ between builds while the file keeps the 32-bit layout.
  Image im(out, kRecordSkatModulSize);
  im.Bytes(m.savedDeal, 32);
  im.Bytes(m.deck, 32);
  im.I16(m.dealer);
  for (int16_t v : m.maxBid) im.I16(v);
  im.I16(m.bidValue);
  im.I16(m.kontra);
  im.I16(m.re);
  for (int16_t v : m.lastTrick) im.I16(v);
  for (int16_t v : m.seatRisk) im.I16(v);
  im.I16(m.gameRunning);
  im.I16(static_cast<int16_t>(m.spielart));
  im.I16(m.gameCounter);
  im.I16(m.lastTrickWinner);
  im.I16(m.lastTrickLeader);
  im.I16(m.bockGamesLeft);
  im.I16(m.claimActive);
  im.I16(m.claimSeat);
  im.I16(m.claimPoints);
  im.I16(m.claimAugen);
  im.I16(m.claimGameByte);
  im.I16(m.claimNullVariant);
  im.I16(m.kontraSeat);
  im.I32(m.playSeconds);  // offset 116
  im.I16(m.playRoom);
  im.I16(m.overbidShown);
  im.I16(m.ligaPokalWinner);
  // The fields so far end at 126; the references start on a multiple of 4, so two bytes of padding
  // lie between.
  im.At(128);
  im.I32(0);  // score sheet
  im.I32(0);  // work area
  im.I32(0);  // computer player
  im.Bytes(m.seatIsComputer, 3);
  im.Bytes(m.seatStyle, 3);
  im.U8(m.recordResults);
  // The seven single bytes after the references end at 147, and the next 16-bit value needs an
  // even offset.
  im.At(148);
  im.I16(m.lastResultValue);
  im.U8(m.wrongCardPlayed);
  im.U8(m.withStatistics);
  im.U8(m.gameEndSent);
  im.At(156);
  im.I32(0);  // record file of the recording subclass
}

void ServerStateImage(const SkatServerCl& s, uint8_t out[kRecordServerStateSize]) {
  Image im(out, kRecordServerStateSize);
  im.I32(s.gameKind);
  for (int16_t v : s.reservedWords) im.I16(v);
  im.I32(s.maxUsers);
  im.I32(s.spareLong);
  im.I16(s.playBegun);
  im.I16(s.serverMode);
  im.I16(s.aktSpieltag);
  im.I16(s.countSpieltage);
  im.I16(s.countPaarungen);
  im.I16(s.paarungenProTag);
  im.I16(s.gamesPerPaarung);
  im.I16(s.hoffnungsLauf);
  im.I32(s.countUser);
}

// The object computer player of a Skat module, null while it has none.
const SkatOOPCalcBestCard* SkatComputerPlayer(const PlayModul* m) {
  if (m == nullptr) return nullptr;
  // Null comes out in three cases: no object player, one of another kind, or a bridge that holds
  // no object.
  const SkatOOPBridge* bridge = dynamic_cast<const SkatOOPBridge*>(m->GetObjectPlayer());
  return bridge != nullptr ? bridge->link.Object() : nullptr;
}

// The work area is written straight from memory, so a change of its size would shift everything
// after it in the file.
static_assert(sizeof(PlaySkatType) == kRecordSkatWorkSize, "the Skat work area is 250 bytes");

const char kTagSkat[8] = {'1', 'S', 'k', 'a', 't', ' ', ' ', '\0'};

// The system's save dialog (native builds have none: every save is cancelled
// there unless a driver installs its own asker).
bool AskSystem(const char* title, const char* defaultName, char* out, size_t capacity) {
  static const char kFilter[] = "Spieldatei {*.dat}\0*.dat\0All files {*.*}\0*.*\0";
  // The buffer serves both ways: it carries the suggested name into the dialog and the chosen one
  // out.
  std::snprintf(out, capacity, "%s", defaultName);
  return PCAskSaveFileName(ghWndMain, title, kFilter, "dat", out, capacity);
}
SaveNameAsker gAsker = AskSystem;

}  // namespace

RecordFileSystem* SetRecordFileSystem(RecordFileSystem* fs) {
  RecordFileSystem* old = gFs;
  gFs = fs != nullptr ? fs : &gSystemFs;
  return old;
}

const char* DefaultRecordName(int16_t gameKind, bool english) {
  switch (gameKind) {
    case 1: return "Vierer3.dat";
    case 2: return english ? "Sheep.dat" : "Schaf.dat";
    // Kind -1, when no game is set yet, ends up here as well.
    default: return "Skat.dat";
  }
}

// ---------------------------------------------------------------------------
// SkatFile

SkatFile::SkatFile() {
  std::memset(&record_, 0, sizeof record_);
  recordName_[0] = '\0';
}

void SkatFile::SInitFile(PlayModul* skat, PlayModulBasis* dop, PlayModulBasis* sch, SkatDisplayPref* p) {
  skatModul = skat;
  dopModul = dop;
  schModul = sch;
  pref = p;
  // Cleared as a whole, because the record is written as raw bytes and any padding in it goes into
  // the file too.
  std::memset(&record_, 0, sizeof record_);
  // Seats count from 0, so -1 has to stand for no seat.
  record_.esp = -1;
  for (int16_t& l : record_.leader) l = -1;
  record_.viewMode = -1;
  record_.finishMode = 0;
  // With this kind SWriteAllInfos writes no game part.
  record_.gameKind = -1;
}

bool SkatFile::SCreateFile(int16_t) { return false; }

void SkatFile::SetActGame(int16_t kind) { record_.gameKind = kind; }

void SkatFile::ObjContentToThis(const SkatFile* other) {
  if (other == nullptr) return;
  scoreTable = other->scoreTable;
  // The link to the sheet is resolved through this object's own module, so it may be taken over
  // only when both objects share that module; otherwise the copied pointer is used.
  followsSkatSheet_ = other->followsSkatSheet_ && other->skatModul == skatModul;
  record_ = other->record_;
}

void SkatFile::SetFinishMode(int16_t value) { record_.finishMode = value; }
void SkatFile::SetSpielmodus(int16_t spielart) { record_.spielart = spielart; }

// SetActGame has to come first, because the kind decides how much is read: 32 bytes for Skat, 48
// for any other kind, including -1. New cards make the recorded tricks void, so these are cleared,
// even when `cards` is null and the old cards stay.
void SkatFile::SetKarten(const uint8_t* cards) {
  const bool skat = record_.gameKind == 0;
  if (cards != nullptr) std::memcpy(record_.cards, cards, skat ? 32 : 48);
  const int tricks = skat ? 10 : 12;
  for (int t = 0; t < tricks; ++t) std::memset(record_.stiche[t], 0, 3);
}

void SkatFile::SetReizwerte(const int16_t* three) {
  if (three != nullptr)
    for (int i = 0; i < 3; ++i) record_.reizwerte[i] = three[i];
}

void SkatFile::SetESP(int16_t seat) { record_.esp = seat; }

void SkatFile::SetSkatKarten(uint8_t card1, uint8_t card2) {
  record_.skatKarten[0] = card1;
  record_.skatKarten[1] = card2;
}

void SkatFile::SetStich(int16_t number, const uint8_t* three, int16_t leader) {
  // Only tricks 1..10 of Skat are recorded: the leader table has 12 entries
  // indexed by the trick number.
  if (number < 1 || number > 10 || three == nullptr) return;
  // The two tables count differently: trick 1 goes to stiche[0] but its leader to leader[1].
  std::memcpy(record_.stiche[number - 1], three, 3);
  record_.leader[number] = leader;
}

void SkatFile::SetSpieltabelle(char* table) {
  scoreTable = table;
  // Remembers that the table is the module's own sheet, so that CurrentScoreTable later fetches
  // the sheet the module has then, even if it was replaced in the meantime.
  followsSkatSheet_ = skatModul != nullptr && table != nullptr && table == skatModul->scoreSheet;
}

const char* SkatFile::CurrentScoreTable() const {
  return followsSkatSheet_ && skatModul != nullptr ? skatModul->scoreSheet : scoreTable;
}

void SkatFile::CloseFile() {
  if (handle_ != nullptr) FSTfile::CloseFile();
  recordOpen_ = 0;
}

void SkatFile::Free() {
  CloseFile();
  FSTExtendfile::Free();
}

bool SkatFile::WriteBytes(const void* data, int32_t count) {
  // WriteExact's result is read from errCode_, which the callers see as true or false and stop at
  // the first failure.
  WriteExact(static_cast<const char*>(data), count);
  return errCode_ == 0;
}

bool SkatFile::WriteZeros(int32_t count) {
  static const char kZeros[512] = {};
  while (count > 0) {
    // Written in pieces of at most 512 bytes: 1200 bytes go out as 512, 512 and 176. A count of 0
    // writes nothing and succeeds.
    int32_t n = count < 512 ? count : 512;
    if (!WriteBytes(kZeros, n)) return false;
    count -= n;
  }
  return true;
}

bool SkatFile::WriteBlock(const char* handle) { return SWriteHandle(handle) != 0; }

// Each piece is written even when there is no module or work area, because ReadRecordServerPart
// skips this part by its fixed sizes and block lengths.
bool SkatFile::WriteSkatPart() {
  if (!WriteBytes(kTagSkat, 8)) return false;
  if (!WriteBlock(CurrentScoreTable())) return false;
  if (skatModul != nullptr && skatModul->work != nullptr) {
    if (!WriteBytes(skatModul->work, kRecordSkatWorkSize)) return false;
  } else if (!WriteZeros(kRecordSkatWorkSize)) {
    return false;
  }
  uint8_t modul[kRecordSkatModulSize];
  if (skatModul != nullptr) {
    SkatModulImage(*skatModul, modul);
  } else {
    std::memset(modul, 0, sizeof modul);
  }
  if (!WriteBytes(modul, kRecordSkatModulSize)) return false;
  return WriteSkatComputerPlayer();
}

bool SkatFile::WriteSkatComputerPlayer() {
  // Without an object player: an empty state, empty tables, an empty area.
  uint8_t state[kRecordPlayerStateSize];
  const char* tables[kRecordPlayerTables] = {};
  uint8_t second[kRecordSkatPlayerSecondSize];
  SkatComputerPlayerImages(SkatComputerPlayer(skatModul), state, tables, second);
  if (!WriteBytes(state, kRecordPlayerStateSize)) return false;
  for (const char* table : tables)
    if (!WriteBlock(table)) return false;
  return WriteBytes(second, kRecordSkatPlayerSecondSize);
}

bool SkatFile::WriteRowResults(const SkatServerCl* server, SkatServerCl::RowTable which, const char* table) {
  // Every row's result record follows the table as a block of its own (an
  // empty block for a row without one).
  if (table == nullptr || GetHandleSize(table) < 2) return true;
  int16_t rows = 0;
  // The table begins with its number of rows in two bytes, followed by rows of equal size.
  std::memcpy(&rows, table, 2);
  const int32_t fit = (GetHandleSize(table) - 2) / kRecordServerRowSize;
  // Keeps the loop within the rows that really fit in the block when the stored count is larger.
  if (rows > fit) rows = static_cast<int16_t>(fit);
  for (int16_t i = 0; i < rows; ++i) {
    const int32_t size = server->RowResultSize(which, i);
    // The length goes out lowest byte first, whatever the machine: 300 becomes 44, 1, 0, 0. A row
    // without a result is just four zero bytes.
    const unsigned char length[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                     static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
    if (!WriteBytes(length, 4)) return false;
    if (size > 0 && !WriteBytes(server->RowResult(which, i), size)) return false;
  }
  return true;
}

bool SkatFile::WriteServerPart() {
  uint8_t state[kRecordServerStateSize];
  const SkatServerCl* s = gServer;
  if (s != nullptr) {
    ServerStateImage(*s, state);
  } else {
    std::memset(state, 0, sizeof state);
  }
  if (!WriteBytes(state, kRecordServerStateSize)) return false;
  // Has to run before the tables are written below, as they go out in the state it leaves them in.
  if (gServer != nullptr) gServer->UpdateErgForSave();
  if (s == nullptr) {
    // One empty block for each of the five tables; without tables there are no row results to
    // follow them.
    for (int i = 0; i < 5; ++i)
      if (!WriteBlock(nullptr)) return false;
    return true;
  }
  // The chain is the order in the file and ends at the first failure. Row results stand directly
  // behind the table whose rows they belong to.
  return WriteBlock(s->schedule) && WriteRowResults(s, SkatServerCl::kScheduleRows, s->schedule) &&
         WriteBlock(s->userTab) && WriteBlock(s->ligaTab) && WriteBlock(s->pokalPool) &&
         WriteBlock(s->hauptRunde) && WriteRowResults(s, SkatServerCl::kHauptRundeRows, s->hauptRunde);
}

bool SkatFile::SWriteAllInfos() {
  uint8_t v[4] = {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8),
                  static_cast<uint8_t>(version >> 16), static_cast<uint8_t>(version >> 24)};
  // Written at position 0, so the version is the first thing in the file; what follows is appended
  // to it.
  WriteExactAt(0, reinterpret_cast<const char*>(v), 4);
  if (errCode_ != 0) return false;
  if (!WriteBytes(&record_, sizeof record_)) return false;
  switch (record_.gameKind) {
    case 0:
      if (!WriteSkatPart()) return false;
      break;
    case 1:
    case 2: {
      // The four-player modules write their own part; without one the file
      // could not follow the format, so the save fails.
      PlayModulBasis* m = record_.gameKind == 1 ? dopModul : schModul;
      RecordedGamePart* part = dynamic_cast<RecordedGamePart*>(m);
      if (part == nullptr || !part->WriteRecordPart(*this)) return false;
      break;
    }
    default:
      break;
  }
  if (!WriteServerPart()) return false;
  uint8_t image[kSkatPrefImageSize];
  if (pref != nullptr) {
    WriteSkatPrefImage(*pref, image);
  } else {
    // Without preferences the image keeps its full size as zeros, so the file's length does not
    // depend on them.
    std::memset(image, 0, sizeof image);
  }
  return WriteBytes(image, kSkatPrefImageSize);
}

// ---------------------------------------------------------------------------
// PCSkatFile

SaveNameAsker PCSkatFile::SetSaveNameAsker(SaveNameAsker asker) {
  SaveNameAsker old = gAsker;
  gAsker = asker != nullptr ? asker : AskSystem;
  return old;
}

bool PCSkatFile::SCreateFile(int16_t viewMode) {
  record_.viewMode = viewMode;
  char title[kIndStringSize + 1];
  LoadProgramString(1636, title, sizeof title);

  char name[kFileNameSize];
  // After a first save the name is known and no dialog appears; SCreateFileAs clears both fields
  // to make it appear again.
  if (recordOpen_ != 0 && recordName_[0] != '\0') {
    std::memcpy(name, recordName_, sizeof name);
    CloseFile();
  } else {
    char chosen[260] = {};
    if (!gAsker(title, DefaultRecordName(record_.gameKind, gEnglischVers != 0), chosen, sizeof chosen))
      return false;
    // The dialog's buffer may hold more than a file name here can, and a name cut short would save
    // to a different file.
    if (std::strlen(chosen) >= sizeof name) {
      SysBeep(1);
      return false;
    }
    std::memcpy(name, chosen, std::strlen(chosen) + 1);
  }

  // The new file is written beside the old one and takes its place only when
  // every part and the flush succeeded: a failed save leaves the last good
  // file as it was.
  char temp[kFileNameSize];
  // snprintf returns the length it would have needed, so a result as large as the buffer means
  // that the ending was cut off.
  if (std::snprintf(temp, sizeof temp, "%s.tmp", name) >= static_cast<int>(sizeof temp)) {
    SysBeep(1);
    return false;
  }
  InitFile(temp, fsWrPerm);
  if (handle_ == nullptr) {
    ShowPCSystemError();
    return false;
  }
  recordOpen_ = 1;
  // Kept before anything is written, so that after a failed save the next one tries the same name
  // without asking.
  std::memcpy(recordName_, name, sizeof recordName_);

  bool ok = SWriteAllInfos();
  // The data must have reached the disk before the old file is replaced; otherwise a crash could
  // leave the new name with incomplete content.
  if (ok && !gFs->Flush(handle_, temp)) {
    SysBeep(1);
    ok = false;
  }
  // The base class closes the handle here, because SkatFile::CloseFile would also reset
  // recordOpen_ and the next save would ask for a name again.
  FSTfile::CloseFile();
  if (errCode_ != 0) ok = false;
  if (ok && !gFs->Replace(temp, name)) {
    ShowPCSystemError();
    ok = false;
  }
  // Whatever step failed, no half-written temporary file is left beside the record.
  if (!ok) gFs->Remove(temp);
  // The object carries the record's name from now on.
  std::memcpy(name_, name, sizeof name_);
  return ok;
}

bool PCSkatFile::SCreateFileAs(int16_t viewMode) {
  const unsigned char wasOpen = recordOpen_;
  char previous[kFileNameSize];
  std::memcpy(previous, recordName_, sizeof previous);
  recordOpen_ = 0;
  recordName_[0] = '\0';
  if (SCreateFile(viewMode)) return true;
  // No name was chosen: the next "Sichern" writes where the last one did.
  if (recordOpen_ == 0) {
    // recordOpen_ is set once the temporary file is open, so the old name returns after a
    // cancelled or refused choice, but not after a failed write.
    recordOpen_ = wasOpen;
    std::memcpy(recordName_, previous, sizeof recordName_);
  }
  return false;
}

bool ReadRecordServerPart(const unsigned char* data, int32_t size, SkatServerCl* server) {
  if (server == nullptr || data == nullptr) return false;
  int32_t at = 4 + static_cast<int32_t>(sizeof(SkatGameRecord));
  if (size < at) return false;
  int16_t kind = 0;
  // `at` already points behind the record, so going back by its size gives 4, the end of the
  // version. The value is copied because the data need not be aligned.
  std::memcpy(&kind, data + at - sizeof(SkatGameRecord) + offsetof(SkatGameRecord, gameKind), 2);
  auto skip = [&](int32_t n) {
    // Compares with what is left instead of adding first, so a huge length cannot overflow: with
    // 100 bytes left, a skip of 200 fails and `at` stays. A negative length from a block fails as
    // well.
    if (n < 0 || size - at < n) return false;
    at += n;
    return true;
  };
  auto skipBlock = [&]() {
    int32_t n = 0;
    if (size - at < 4) return false;
    std::memcpy(&n, data + at, 4);
    at += 4;
    return skip(n);
  };
  if (kind == 0) {
    // Follows the order of WriteSkatPart: tag, score table, work area, module, then the computer
    // player's state, tables and second area. A change there has to be repeated here.
    if (!skip(8) || !skipBlock() || !skip(kRecordSkatWorkSize) || !skip(kRecordSkatModulSize) ||
        !skip(kRecordPlayerStateSize))
      return false;
    for (int i = 0; i < 4; ++i)
      if (!skipBlock()) return false;
    if (!skip(kRecordSkatPlayerSecondSize)) return false;
  } else if (kind != -1) {
    return false;  // the four-player parts are not passed over here
  }
  // The server reads from here to the end of the data, with the preferences still behind its own
  // part; a negative result means failure.
  return server->ReadServerPart(data + at, size - at) >= 0;
}
