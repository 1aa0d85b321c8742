/*
 * Writes a Schafkopf series into the record file and restores it from the bytes of such a file.
 * The image functions and the Read functions are mirror pairs: they must visit the same fields in
 * the same order and widths, or later fields shift. WriteRecordPart fixes the order of the pieces
 * and ReadSchafRecordFile walks the same order, first cutting the data into pieces, then decoding
 * and checking them in local copies. The module is changed only after the last check and the
 * allocation of the new result list have succeeded, so a refused file leaves it untouched.
 */
#include "views/PlaySchModulWithFile.h"

#include <cstring>
#include <vector>

#include "platform/MACDEFPC.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/RecordImage.h"

namespace {
const char kTagSchaf[8] = {'3', 'S', 'c', 'h', 'a', 'f', ' ', 0};
// Bounds both the places of one hand and the list of finished tricks in the checks below.
constexpr int kCards = SchaffCalcBestCard::kMaxCards;

// Reads a little-endian byte image field by field; any read past the end
// marks the reader failed and answers zeros.
class Reader {
 public:
  Reader(const unsigned char* data, int32_t size) : data_(data), size_(size) {}
  // Tests for room without moving the position. A failure sticks: with 2 bytes left an I32 fails,
  // and a later I16 fails too although it would fit, so callers may read a whole run of fields and
  // test ok once. Comparing the remaining size with n avoids the overflow that pos_ + n could give
  // for a huge length from the file.
  bool Take(int32_t n) {
    if (!ok || n < 0 || size_ - pos_ < n) ok = false;
    return ok;
  }
  uint8_t U8() {
    if (!Take(1)) return 0;
    return data_[pos_++];
  }
  int16_t I16() {
    if (!Take(2)) return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return static_cast<int16_t>(v);
  }
  int32_t I32() {
    if (!Take(4)) return 0;
    uint32_t v = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
                 (static_cast<uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return static_cast<int32_t>(v);
  }
  // On failure the target is cleared, so the caller never goes on with uninitialised bytes.
  void Bytes(void* out, int32_t n) {
    if (!Take(n)) {
      std::memset(out, 0, static_cast<size_t>(n > 0 ? n : 0));
      return;
    }
    std::memcpy(out, data_ + pos_, static_cast<size_t>(n));
    pos_ += n;
  }
  // The result points into the caller's data and is valid only as long as that data. Null means
  // failure; a skip of 0 bytes on a good reader gives a non-null pointer, which is how an empty
  // block differs from a broken one.
  const unsigned char* Skip(int32_t n) {
    if (!Take(n)) return nullptr;
    const unsigned char* at = data_ + pos_;
    pos_ += n;
    return at;
  }
  // A block: its 32-bit length, then its bytes.
  const unsigned char* Block(int32_t* n) {
    *n = I32();
    if (*n < 0) ok = false;
    return Skip(*n);
  }
  // Unlike ok alone, this also refuses bytes left over, so a piece must have exactly the expected
  // length.
  bool AtEnd() const { return ok && pos_ == size_; }

  bool ok = true;

 private:
  const unsigned char* data_;
  int32_t size_;
  int32_t pos_ = 0;
};

bool Seat(int16_t s) { return s >= 0 && s < 4; }
bool SeatOrNone(int16_t s) { return s >= -1 && s < 4; }
// 0 marks an empty place; the cards themselves are 1 to 32.
bool CardOrNone(int v) { return v >= 0 && v <= 32; }

void TrumpfImage(record_image::Image& im, const DopTrumpfInfo& g) {
  im.I32(g.trumpfFarbe);
  im.I32(static_cast<int32_t>(g.spielart));
}
DopTrumpfInfo ReadTrumpf(Reader& r) {
  DopTrumpfInfo g;
  g.trumpfFarbe = r.I32();
  g.spielart = static_cast<uint32_t>(r.I32());
  return g;
}
bool TrumpfOk(const DopTrumpfInfo& g) { return g.trumpfFarbe >= 0 && g.trumpfFarbe <= 255; }
void RufImage(record_image::Image& im, const RufartTyp& c) {
  im.I16(c.farbe);
  im.I16(c.flag);
  im.I16(c.rang);
}
RufartTyp ReadRuf(Reader& r) {
  RufartTyp c;
  c.farbe = r.I16();
  c.flag = r.I16();
  c.rang = r.I16();
  return c;
}

// The stored fields of the four-player module, read back.
struct ModulFields {
  DopKarten savedDeal[48];
  DopKarten hands[48];
  int32_t playTime;
  int16_t seatStyle[4];
  int16_t dealer, playStarted, gameCount, trickPending, lastWinner, lastLeader;
  int16_t soloCount[4];
  int16_t bockGamesLeft, restClaimed, restClaimSeat, restAugen, clearedPerDeal, forcedSolo, povertySeat,
      exchangeCount;
  DopKarten exchangeCards[4];
  int16_t takerSeat, throwerSeat, sauSeat, superSauSeat, announceShown, playRoom, ligaPokalWinner;
  int16_t reserved20[20];
  int16_t cardsPerHand;
};

// Reads in the order of DopModulImage. The values in f are usable only after true, because the
// checks come after all fields have been filled.
bool ReadModulFields(const unsigned char* data, ModulFields& f) {
  Reader r(data, kRecordDopModulSize);
  r.Bytes(f.savedDeal, 48);
  r.Bytes(f.hands, 48);
  f.playTime = r.I32();
  for (int16_t& v : f.seatStyle) v = r.I16();
  for (int16_t* v : {&f.dealer, &f.playStarted, &f.gameCount, &f.trickPending, &f.lastWinner, &f.lastLeader})
    *v = r.I16();
  for (int16_t& v : f.soloCount) v = r.I16();
  for (int16_t* v : {&f.bockGamesLeft, &f.restClaimed, &f.restClaimSeat, &f.restAugen, &f.clearedPerDeal,
                     &f.forcedSolo, &f.povertySeat, &f.exchangeCount})
    *v = r.I16();
  r.Bytes(f.exchangeCards, 4);
  for (int16_t* v : {&f.takerSeat, &f.throwerSeat, &f.sauSeat, &f.superSauSeat, &f.announceShown, &f.playRoom,
                     &f.ligaPokalWinner})
    *v = r.I16();
  for (int16_t& v : f.reserved20) v = r.I16();
  f.cardsPerHand = r.I16();
  if (!r.AtEnd() || f.cardsPerHand != 12 || !Seat(f.dealer) || !SeatOrNone(f.lastWinner) ||
      !SeatOrNone(f.lastLeader) || !SeatOrNone(f.restClaimSeat))
    return false;
  // Each card at most once in the deal and at most once in the hands; before
  // the first deal the hands hold the mark of a place outside the deck.
  constexpr int kOutsideDeck = 33;
  // The arrays reach index 33 so that the outside mark can be entered like a card. 0 and 33 are
  // exempt from the duplicate test: 48 places share at most 32 different cards, so at least 16
  // places of a valid deal hold 0. Card 7 twice in the hands is refused, but once in the deal and
  // once in the hands is normal.
  bool inDeal[34] = {}, inHands[34] = {};
  for (int i = 0; i < 48; ++i) {
    const int d = f.savedDeal[i], h = f.hands[i];
    if (!CardOrNone(d) || !(CardOrNone(h) || h == kOutsideDeck)) return false;
    if (d != 0 && inDeal[d]) return false;
    if (h != 0 && h != kOutsideDeck && inHands[h]) return false;
    inDeal[d] = inHands[h] = true;
  }
  return true;
}

// Does no checking of its own, so f must come from a ReadModulFields call that returned true. A
// field added to the image has to be added here as well, or it is read and then lost.
void ApplyModulFields(const ModulFields& f, Modul4Player& m) {
  std::memcpy(m.savedDeal, f.savedDeal, 48);
  std::memcpy(m.hands, f.hands, 48);
  m.playTime = f.playTime;
  std::memcpy(m.seatStyle, f.seatStyle, sizeof m.seatStyle);
  m.dealer = f.dealer;
  m.playStarted = f.playStarted;
  m.gameCount = f.gameCount;
  m.trickPending = f.trickPending;
  m.lastWinner = f.lastWinner;
  m.lastLeader = f.lastLeader;
  std::memcpy(m.soloCount, f.soloCount, sizeof m.soloCount);
  m.bockGamesLeft = f.bockGamesLeft;
  m.restClaimed = f.restClaimed;
  m.restClaimSeat = f.restClaimSeat;
  m.restAugen = f.restAugen;
  m.clearedPerDeal = f.clearedPerDeal;
  m.forcedSolo = f.forcedSolo;
  m.povertySeat = f.povertySeat;
  m.exchangeCount = f.exchangeCount;
  std::memcpy(m.exchangeCards, f.exchangeCards, 4);
  m.takerSeat = f.takerSeat;
  m.throwerSeat = f.throwerSeat;
  m.sauSeat = f.sauSeat;
  m.superSauSeat = f.superSauSeat;
  m.announceShown = f.announceShown;
  m.playRoom = f.playRoom;
  m.ligaPokalWinner = f.ligaPokalWinner;
  std::memcpy(m.reserved20, f.reserved20, sizeof m.reserved20);
  m.cardsPerHand = f.cardsPerHand;
}

struct PlayFields {
  int16_t phase;
  DopPointTable table;
  int16_t answers[4];
};

// The table is cleared first, so anything in it that the image does not carry is zero. The 27
// words at the end have to be read although they are dropped, because AtEnd demands that all 164
// bytes are used up.
bool ReadPlayFields(const unsigned char* data, PlayFields& f) {
  Reader r(data, kRecordDopPlaySize);
  f.phase = r.I16();
  DopPointTable& t = f.table;
  std::memset(&t, 0, sizeof t);
  for (int16_t* v : {&t.count, &t.winners[0], &t.winners[1], &t.winners[2], &t.clearWinner, &t.winnerAugen, &t.sum,
                     &t.stockFlag, &t.stockSeat, &t.stockAmount})
    *v = r.I16();
  for (OneWertungRow& row : t.rows) {
    row.type = r.I16();
    row.value = r.I16();
  }
  for (int16_t& a : f.answers) a = r.I16();
  for (int i = 0; i < 27; ++i) r.I16();  // unused in Schafkopf
  if (!r.AtEnd() || t.count < 0 || t.count > kDopMaxRows || !SeatOrNone(t.stockSeat)) return false;
  for (int16_t w : t.winners)
    if (!SeatOrNone(w)) return false;
  return true;
}

// The computer player's fields, after the preference reference (which
// belongs to the run and is not stored).
bool ReadComputerPlayer(const unsigned char* data, SchaffCalcBestCard& ai) {
  // Fills ai directly, before any range is checked, so after false it holds a mixture of old and
  // new values. Callers therefore pass a copy and not the module's own player.
  Reader r(data, kRecordPlayerStateSize);
  for (int16_t& v : ai.strength) v = r.I16();
  ai.allPassRule = r.I16();
  ai.trumpfInfo = ReadTrumpf(r);
  ai.declarer = r.I16();
  ai.partner = r.I16();
  for (int16_t& v : ai.gegner) v = r.I16();
  ai.rufart = ReadRuf(r);
  ai.laufende = r.I16();
  ai.stockCount = r.I16();
  for (DopTrumpfInfo& g : ai.seatGame) g = ReadTrumpf(r);
  for (RufartTyp& c : ai.seatCall) c = ReadRuf(r);
  for (int16_t& v : ai.seatRating) v = r.I16();
  for (auto& seat : ai.rating)
    for (int16_t& v : seat) v = r.I16();
  for (int16_t& v : ai.obligMark) v = r.I16();
  ai.gamesPlayed = r.I32();
  for (auto& seat : ai.hand)
    for (int16_t& v : seat) v = r.I16();
  for (int16_t& v : ai.handCount) v = r.I16();
  for (int16_t& v : ai.augen) v = r.I16();
  for (int16_t& v : ai.tookTrick) v = r.I16();
  for (SchTrick& t : ai.tricks) {
    t.leader = r.I16();
    for (int16_t& c : t.cards) c = r.I16();
    t.winner = r.I16();
  }
  ai.stichNr = r.I16();
  ai.ausspieler = r.I16();
  for (int16_t& v : ai.aktStich) v = r.I16();
  ai.aktCount = r.I16();
  for (int16_t& v : ai.ansage) v = r.I16();
  ai.partnerKnown = r.I16();
  ai.calledSuitLed = r.I16();
  ai.hochzeitStich = r.I16();
  ai.sonder.count = r.I16();
  for (DopSonderPkt& p : ai.sonder.eintrag) {
    p.person = r.I16();
    p.art = r.I16();
  }
  // Only ok is asked here, not AtEnd, so bytes of the state area behind the last sonder pair do
  // not lead to a refusal.
  if (!r.ok) return false;

  // Ranges: seats, counts and cards; every card at most once in the hands,
  // the running trick and the finished tricks.
  if (!SeatOrNone(ai.declarer) || !SeatOrNone(ai.partner) || !TrumpfOk(ai.trumpfInfo) || !Seat(ai.ausspieler) ||
      ai.stichNr < 0 || ai.stichNr > kCards || ai.aktCount < 0 || ai.aktCount > 4 || ai.sonder.count < 0 ||
      ai.sonder.count > 14 || ai.stockCount < 0)
    return false;
  for (int16_t g : ai.gegner)
    if (!SeatOrNone(g)) return false;
  // A called suit is one of the four (-1 none).
  if (!SeatOrNone(ai.rufart.farbe)) return false;
  for (const RufartTyp& c : ai.seatCall)
    if (!SeatOrNone(c.farbe)) return false;
  for (const DopTrumpfInfo& g : ai.seatGame)
    if (!TrumpfOk(g)) return false;
  // One table serves all four hands, the running trick and the finished tricks, so a card still in
  // a hand and also in a played trick is caught. The range test in the lambda comes first because
  // c is used as the index; 0 may occur any number of times.
  bool seen[33] = {};
  auto once = [&](int16_t c) {
    if (!CardOrNone(c)) return false;
    if (c == 0) return true;
    if (seen[c]) return false;
    seen[c] = true;
    return true;
  };
  for (int16_t s = 0; s < 4; ++s) {
    if (ai.handCount[s] < 0 || ai.handCount[s] > kCards) return false;
    // Places after the hand's count are not read (a game given up leaves
    // the cards there).
    for (int i = 0; i < kCards; ++i) {
      const int16_t c = ai.hand[s][i];
      // With a hand count of 3, places 0 to 2 must each hold a card from 1 to 32 not seen before,
      // while place 3 onwards may hold 0 or repeat a card that was counted elsewhere.
      if (i < ai.handCount[s] ? (c < 1 || !once(c)) : !CardOrNone(c)) return false;
    }
    // All four places of the running trick are checked, whatever aktCount says.
    if (!once(ai.aktStich[s])) return false;
  }
  // With stichNr 2, tricks 0 and 1 take part in the duplicate test; from trick 2 on the cards need
  // only be in range, so leftovers there do no harm. Leader and winner are checked in every trick,
  // with -1 allowed.
  for (int t = 0; t < kCards; ++t) {
    const SchTrick& tr = ai.tricks[t];
    if (!SeatOrNone(tr.leader) || !SeatOrNone(tr.winner)) return false;
    for (int16_t c : tr.cards)
      if (t < ai.stichNr ? !once(c) : !CardOrNone(c)) return false;
  }
  return true;
}

struct SchFields {
  int16_t bidderSeat;
  DopTrumpfInfo chosenGame;
};

// The 12 bytes are the seat (2), a filler word (2) and the game (4 + 4). The filler is read and
// ignored, whatever its value.
bool ReadSchFields(const unsigned char* data, SchFields& f) {
  Reader r(data, kRecordSchFieldsSize);
  f.bidderSeat = r.I16();
  r.I16();  // alignment
  f.chosenGame = ReadTrumpf(r);
  return r.AtEnd() && SeatOrNone(f.bidderSeat) && TrumpfOk(f.chosenGame);
}

// The result list: the header and room for at least its rows (a list the
// server handed over may have another spare room than the module's own).
bool ResultListOk(const unsigned char* list, int32_t size) {
  // The size is tested first, because the row count is taken from the start of the header.
  // Dividing the remaining size by the row size, instead of multiplying the count, keeps a huge
  // count from overflowing. A list that is just the header passes only with a count of 0.
  if (size < kResultHeaderSize) return false;
  int32_t count = 0;
  std::memcpy(&count, list, 4);
  return count >= 0 && count <= (size - kResultHeaderSize) / kResultRowSize;
}

// Passes over the server's part and the preferences that end the file.
bool SkipServerAndPreferences(Reader& r) {
  r.Skip(kRecordServerStateSize);
  // Such a table is one block that begins with a 16-bit row count, followed in the file by one
  // more block per row. A table shorter than 2 bytes has no count and therefore no row blocks.
  auto tableWithRows = [&]() {
    int32_t n = 0;
    const unsigned char* table = r.Block(&n);
    if (!r.ok || table == nullptr || n < 2) return r.ok;
    int16_t rows = 0;
    std::memcpy(&rows, table, 2);
    // The count is cut to the rows the table has room for: a block of 2 bytes plus 3 rows that
    // claims 5 rows is followed by 3 blocks. A negative count gives none. The cut decides where
    // the next piece is looked for.
    const int32_t fit = (n - 2) / kRecordServerRowSize;
    if (rows > fit) rows = static_cast<int16_t>(fit);
    for (int16_t i = 0; i < rows && r.ok; ++i) r.Block(&n);
    return r.ok;
  };
  // The order is a table with its rows, three plain blocks, a second table with its rows, then the
  // preferences, which must end exactly at the end of the file.
  int32_t n = 0;
  if (!tableWithRows()) return false;
  r.Block(&n);
  r.Block(&n);
  r.Block(&n);
  if (!tableWithRows()) return false;
  r.Skip(kSkatPrefImageSize);
  return r.AtEnd();
}
}  // namespace

// The head ends at byte 110; the 54 bytes behind it are zero because the Image constructor clears
// the whole buffer.
void SchPlayImage(const PlaySchafModul& m, uint8_t out[kRecordDopPlaySize]) {
  record_image::Image im(out, kRecordDopPlaySize);
  FourPlayerPlayImage(im, m.phase, m.pointTable, m.answers);
  // 27 unused words follow (zeros).
}

// The counterpart of ReadComputerPlayer. The player's preference reference is left out, so a
// loader has to set it again with SetPref.
void SchComputerPlayerImage(const SchaffCalcBestCard& ai, uint8_t out[kRecordPlayerStateSize]) {
  record_image::Image im(out, kRecordPlayerStateSize);
  for (int16_t v : ai.strength) im.I16(v);
  im.I16(ai.allPassRule);
  TrumpfImage(im, ai.trumpfInfo);
  im.I16(ai.declarer);
  im.I16(ai.partner);
  for (int16_t v : ai.gegner) im.I16(v);
  RufImage(im, ai.rufart);
  im.I16(ai.laufende);
  im.I16(ai.stockCount);
  for (const DopTrumpfInfo& g : ai.seatGame) TrumpfImage(im, g);
  for (const RufartTyp& c : ai.seatCall) RufImage(im, c);
  for (int16_t v : ai.seatRating) im.I16(v);
  for (const auto& seat : ai.rating)
    for (int16_t v : seat) im.I16(v);
  for (int16_t v : ai.obligMark) im.I16(v);
  im.I32(ai.gamesPlayed);
  for (const auto& seat : ai.hand)
    for (int16_t v : seat) im.I16(v);
  for (int16_t v : ai.handCount) im.I16(v);
  for (int16_t v : ai.augen) im.I16(v);
  for (int16_t v : ai.tookTrick) im.I16(v);
  for (const SchTrick& t : ai.tricks) {
    im.I16(t.leader);
    for (int16_t c : t.cards) im.I16(c);
    im.I16(t.winner);
  }
  im.I16(ai.stichNr);
  im.I16(ai.ausspieler);
  for (int16_t v : ai.aktStich) im.I16(v);
  im.I16(ai.aktCount);
  for (int16_t v : ai.ansage) im.I16(v);
  im.I16(ai.partnerKnown);
  im.I16(ai.calledSuitLed);
  im.I16(ai.hochzeitStich);
  im.I16(ai.sonder.count);
  for (const DopSonderPkt& p : ai.sonder.eintrag) {
    im.I16(p.person);
    im.I16(p.art);
  }
}

void SchFieldsImage(const PlaySchafModul& m, uint8_t out[kRecordSchFieldsSize]) {
  record_image::Image im(out, kRecordSchFieldsSize);
  im.I16(m.bidderSeat);
  // Stands for the filler word that ReadSchFields passes over.
  im.I16(0);
  TrumpfImage(im, m.chosenGame);
}

void PlaySchModulWithFile::InitModulWithFile(SkatDisplayPref* pref, SchafkopfPref* block, DoppelkopfPref* dopBlock,
                                             SkatFile* file) {
  recordFile = file;
  InitSchafModul(pref, block, dopBlock, true);
}

void PlaySchModulWithFile::GetFileName(char* out) {
  if (out == nullptr) return;
  if (recordFile != nullptr && recordFile->IsRecordOpen()) {
    std::strcpy(out, recordFile->RecordName());
    return;
  }
  PlaySchafModul::GetFileName(out);
}

// The pieces have no markers between them, so their order and sizes are the format. Here the
// Schafkopf block follows the player, unlike the Doppelkopf part, where the block comes before the
// module fields. The first failed write ends the saving with false, and the pieces already written
// stay in the file.
bool PlaySchModulWithFile::WriteRecordPart(SkatFile& file) {
  if (!file.WriteBytes(kTagSchaf, 8)) return false;
  if (!file.WriteBlock(resultList)) return false;
  // Comes before the module image, which contains playTime.
  AddToPlayTime(playTime);
  uint8_t modul[kRecordDopModulSize];
  DopModulImage(*this, modul);
  if (!file.WriteBytes(modul, kRecordDopModulSize)) return false;
  uint8_t play[kRecordDopPlaySize];
  SchPlayImage(*this, play);
  if (!file.WriteBytes(play, kRecordDopPlaySize)) return false;
  // The Schafkopf player keeps no reason logs: four empty tables follow.
  uint8_t state[kRecordPlayerStateSize];
  // Without a computer player the area is still written in full length, as zeros, so that the
  // following pieces are found at their places.
  if (Ai() != nullptr)
    SchComputerPlayerImage(*Ai(), state);
  else
    std::memset(state, 0, sizeof state);
  if (!file.WriteBytes(state, kRecordPlayerStateSize)) return false;
  for (int i = 0; i < kRecordPlayerTables; ++i)
    if (!file.WriteBlock(nullptr)) return false;
  uint8_t block[kSchafkopfPrefSize];
  if (schafPref != nullptr)
    WriteSchafkopfPrefImage(*schafPref, block);
  else
    std::memset(block, 0, sizeof block);
  if (!file.WriteBytes(block, kSchafkopfPrefSize)) return false;
  uint8_t fields[kRecordSchFieldsSize];
  SchFieldsImage(*this, fields);
  if (!file.WriteBytes(fields, kRecordSchFieldsSize)) return false;
  return file.WriteZeros(kRecordSchSecondSize);
}

bool ReadSchafRecordFile(const unsigned char* data, int32_t size, PlaySchafModul* m) {
  // The module must already have its player and its block, since both are overwritten in place and
  // not created here.
  if (data == nullptr || size < 0 || m == nullptr || m->Ai() == nullptr || m->Block() == nullptr) return false;
  Reader r(data, size);
  if (r.I32() != kSkatFileVersion) return false;
  const unsigned char* record = r.Skip(static_cast<int32_t>(sizeof(SkatGameRecord)));
  if (record == nullptr) return false;
  int16_t kind = 0;
  // Copied bytewise because the record may start at any address within data.
  std::memcpy(&kind, record + offsetof(SkatGameRecord, gameKind), 2);
  const unsigned char* tag = r.Skip(8);
  if (kind != 2 || tag == nullptr || std::memcmp(tag, kTagSchaf, 8) != 0) return false;
  int32_t listSize = 0;
  const unsigned char* list = r.Block(&listSize);
  // These calls are not tested one by one: after a failure the reader returns null from each
  // further Skip, and the test of ok below catches it before a pointer is used.
  const unsigned char* modul = r.Skip(kRecordDopModulSize);
  const unsigned char* play = r.Skip(kRecordDopPlaySize);
  const unsigned char* state = r.Skip(kRecordPlayerStateSize);
  for (int i = 0; i < kRecordPlayerTables; ++i) {
    int32_t n = 0;
    r.Block(&n);
  }
  const unsigned char* block = r.Skip(kSchafkopfPrefSize);
  const unsigned char* fields = r.Skip(kRecordSchFieldsSize);
  r.Skip(kRecordSchSecondSize);
  if (!r.ok || !SkipServerAndPreferences(r)) return false;

  // Every piece read into copies and checked before the module is touched.
  // A module without a result list saves an empty block: it loads as an
  // empty list.
  if (list == nullptr || (listSize != 0 && !ResultListOk(list, listSize))) return false;
  ModulFields mf;
  PlayFields pf;
  SchFields sf;
  if (!ReadModulFields(modul, mf) || !ReadPlayFields(play, pf) || !ReadSchFields(fields, sf)) return false;
  SchafkopfPref loadedBlock;
  std::memset(&loadedBlock, 0, sizeof loadedBlock);
  ReadSchafkopfPrefImage(loadedBlock, block);
  SchaffCalcBestCard loadedAi = *m->Ai();
  // The copy looks at the loaded block while it is being checked, so that CardsPerHand below
  // answers for the file's rules and not for those now set in the module.
  loadedAi.SetPref(&loadedBlock);
  if (!ReadComputerPlayer(state, loadedAi)) return false;
  // The hands must fit the deck the block deals.
  for (int16_t s = 0; s < 4; ++s)
    if (loadedAi.handCount[s] > loadedAi.CardsPerHand()) return false;
  // An empty block gets a list of the initial size. Clearing it below makes its row count 0, and
  // the copy of 0 bytes changes nothing.
  const int32_t newSize = listSize != 0 ? listSize : kResultInitialSize;
  // The last step that can fail. It comes before the first change to the module, so lack of memory
  // also leaves the module as it was.
  char* newList = NewHandle(newSize);
  if (newList == nullptr || MemError() != 0) return false;
  std::memset(newList, 0, static_cast<size_t>(newSize));
  std::memcpy(newList, list, static_cast<size_t>(listSize));

  // From here on the list belongs to the module and there is no way back to a refusal.
  m->SetResultHan(newList);
  ApplyModulFields(mf, *m);
  m->phase = pf.phase;
  m->pointTable = pf.table;
  std::memcpy(m->answers, pf.answers, sizeof m->answers);
  *m->Block() = loadedBlock;
  // The player still refers to the local block, which ends with this function. It is turned to the
  // module's own block before it is copied into the module; otherwise the module's player would
  // keep a dangling reference.
  loadedAi.SetPref(m->Block());
  *m->Ai() = loadedAi;
  m->bidderSeat = sf.bidderSeat;
  m->chosenGame = sf.chosenGame;
  // Comes last, when the fields, the block, the player and the chosen game are all in place.
  m->RestoreGameMarks();
  return true;
}
