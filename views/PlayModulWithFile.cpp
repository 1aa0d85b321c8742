#include "views/PlayModulWithFile.h"

#include <cstring>

#include "views/SkatFile.h"

bool PlayModulWithFile::InitModulWithFile(SkatDisplayPref* pref, SkatFile* file) {
  recordFile = file;
  bool ok = InitModul(pref, true);
  if (recordFile != nullptr) recordFile->SetSpieltabelle(scoreSheet);
  return ok;
}

void PlayModulWithFile::GetFileName(char* out) {
  if (out == nullptr) return;
  if (recordFile != nullptr && recordFile->IsRecordOpen()) {
    std::strcpy(out, recordFile->RecordName());
    return;
  }
  PlayModul::GetFileName(out);
}

void PlayModulWithFile::NewSpiel(bool replay) {
  PlayModul::NewSpiel(replay);
  if (recordFile == nullptr) return;
  // The record takes 48 card bytes outside Skat: the 32 of the deal, then zeros.
  uint8_t cards[48] = {};
  std::memcpy(cards, deck, sizeof deck);
  recordFile->SetKarten(cards);
  recordFile->SetFinishMode(0);
}

void PlayModulWithFile::InitAfterReizen(int16_t declarer, bool hand) {
  PlayModul::InitAfterReizen(declarer, hand);
  if (recordFile == nullptr) return;
  recordFile->SetESP(declarer);
  recordFile->SetReizwerte(maxBid);
}

bool PlayModulWithFile::InitSpielart(int16_t card1, int16_t card2, int16_t word) {
  bool accepted = PlayModul::InitSpielart(card1, card2, word);
  if (recordFile == nullptr) return accepted;
  // A computer declarer is asked with -1 and chooses its game itself: the
  // record then takes the game it chose.
  recordFile->SetSpielmodus(word == -1 ? static_cast<int16_t>(spielart) : word);
  int16_t a = 0, b = 0;
  GetSkatCards(&a, &b);
  recordFile->SetSkatKarten(GetGrandCode(static_cast<SkatKarten>(a)), GetGrandCode(static_cast<SkatKarten>(b)));
  return accepted;
}

void PlayModulWithFile::EndStich() {
  // The trick being finished; a claim may move the counter past the last trick.
  int16_t number = work != nullptr ? work->trickNo : 0;
  PlayModul::EndStich();
  if (recordFile == nullptr) return;
  uint8_t three[3];
  for (int s = 0; s < 3; ++s) three[s] = static_cast<uint8_t>(lastTrick[s]);
  recordFile->SetStich(number, three, lastTrickLeader);
}

void PlayModulWithFile::ServerSendPaarungsEnde() {
  PlayModul::ServerSendPaarungsEnde();
  if (recordFile != nullptr) recordFile->SetFinishMode(1);
}
