/*
 * Saves a Doppelkopf series as a fixed sequence of byte images and keeps the bound record file in
 * step with the running game. NewSpiel and ServerSendPaarungsEnde call the base module first and
 * then pass the result to recordFile; with no file bound, just the base behaviour remains.
 * WriteRecordPart builds its images in local buffers and writes them to the file it is given, not
 * to recordFile. DopModulImage and FourPlayerPlayImage also serve the Schafkopf module, so a
 * changed field order there alters both formats.
 */
#include "views/PlayDopModulWithFile.h"

#include <cstring>

#include "skat/base/FourPlayerPref.h"
#include "views/RecordImage.h"
#include "views/SkatFile.h"
#include "views/SkatFilePlayer.h"

namespace {
const char kTagDoppel[8] = {'2', 'D', 'o', 'p', 'p', 'e', 'l', 0};
}  // namespace

// The writes fill the 204 bytes exactly: 100 for the two card arrays and playTime, 62 for the
// words and exchange cards up to ligaPokalWinner, 40 for reserved20 and 2 for cardsPerHand.
void DopModulImage(const Modul4Player& m, uint8_t out[kRecordDopModulSize]) {
  record_image::Image im(out, kRecordDopModulSize);
  im.Bytes(m.savedDeal, 48);
  im.Bytes(m.hands, 48);
  im.I32(m.playTime);
  for (int16_t v : m.seatStyle) im.I16(v);
  for (int16_t v : {m.dealer, m.playStarted, m.gameCount, m.trickPending, m.lastWinner, m.lastLeader}) im.I16(v);
  for (int16_t v : m.soloCount) im.I16(v);
  for (int16_t v : {m.bockGamesLeft, m.restClaimed, m.restClaimSeat, m.restAugen, m.clearedPerDeal, m.forcedSolo,
                    m.povertySeat, m.exchangeCount})
    im.I16(v);
  im.Bytes(m.exchangeCards, 4);
  for (int16_t v : {m.takerSeat, m.throwerSeat, m.sauSeat, m.superSauSeat, m.announceShown, m.playRoom,
                    m.ligaPokalWinner})
    im.I16(v);
  for (int16_t v : m.reserved20) im.I16(v);
  im.I16(m.cardsPerHand);
}

void FourPlayerPlayImage(record_image::Image& im, int16_t phase, const DopPointTable& t, const int16_t (&answers)[4]) {
  im.I16(phase);
  for (int16_t v : {t.count, t.winners[0], t.winners[1], t.winners[2], t.clearWinner, t.winnerAugen, t.sum,
                    t.stockFlag, t.stockSeat, t.stockAmount})
    im.I16(v);
  for (const OneWertungRow& r : t.rows) {
    im.I16(r.type);
    im.I16(r.value);
  }
  for (int16_t v : answers) im.I16(v);
}

void DopPlayImage(const PlayDoppelModul& m, uint8_t out[kRecordDopPlaySize]) {
  record_image::Image im(out, kRecordDopPlaySize);
  FourPlayerPlayImage(im, m.phase, m.pointTable, m.answers);
  for (int16_t v : m.reserved27) im.I16(v);
}

void PlayDopModulWithFile::InitModulWithFile(SkatDisplayPref* pref, DoppelkopfPref* block, SkatFile* file) {
  recordFile = file;
  InitDoppelModul(pref, block, true, true);
  if (recordFile != nullptr) recordFile->SetSpieltabelle(resultList);
}

void PlayDopModulWithFile::GetFileName(char* out) {
  if (out == nullptr) return;
  if (recordFile != nullptr && recordFile->IsRecordOpen()) {
    std::strcpy(out, recordFile->RecordName());
    return;
  }
  PlayDoppelModul::GetFileName(out);
}

void PlayDopModulWithFile::NewSpiel(bool replay) {
  PlayDoppelModul::NewSpiel(replay);
  if (recordFile == nullptr) return;
  // The hands are copied after the base call, so the record gets the new deal and not the previous
  // one.
  uint8_t cards[48];
  std::memcpy(cards, hands, sizeof cards);
  recordFile->SetKarten(cards);
  recordFile->SetFinishMode(0);
}

void PlayDopModulWithFile::ServerSendPaarungsEnde() {
  PlayDoppelModul::ServerSendPaarungsEnde();
  if (recordFile != nullptr) recordFile->SetFinishMode(1);
}

bool PlayDopModulWithFile::WriteRecordPart(SkatFile& file) {
  if (!file.WriteBytes(kTagDoppel, 8)) return false;
  if (!file.WriteBlock(resultList)) return false;
  uint8_t block[kDoppelkopfPrefSize];
  // A missing block is written as zeros, so the pieces behind it keep their offsets.
  if (reroPref != nullptr)
    WriteDoppelkopfPrefImage(*reroPref, block);
  else
    std::memset(block, 0, sizeof block);
  if (!file.WriteBytes(block, kDoppelkopfPrefSize)) return false;
  // Comes before DopModulImage, which stores playTime.
  AddToPlayTime(playTime);
  uint8_t modul[kRecordDopModulSize];
  DopModulImage(*this, modul);
  if (!file.WriteBytes(modul, kRecordDopModulSize)) return false;
  uint8_t play[kRecordDopPlaySize];
  DopPlayImage(*this, play);
  if (!file.WriteBytes(play, kRecordDopPlaySize)) return false;
  uint8_t state[kRecordPlayerStateSize];
  // An entry left null is still written, as an empty block, so the number of blocks stays fixed.
  const char* tables[kRecordPlayerTables] = {};
  DopComputerPlayerImages(ai, state, tables);
  if (!file.WriteBytes(state, kRecordPlayerStateSize)) return false;
  for (const char* table : tables)
    if (!file.WriteBlock(table)) return false;
  return true;
}
