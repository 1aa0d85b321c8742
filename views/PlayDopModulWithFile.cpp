#include "views/PlayDopModulWithFile.h"

#include <cstring>

#include "views/SkatFile.h"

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
  uint8_t cards[48];
  std::memcpy(cards, hands, sizeof cards);
  recordFile->SetKarten(cards);
  recordFile->SetFinishMode(0);
}

void PlayDopModulWithFile::ServerSendPaarungsEnde() {
  PlayDoppelModul::ServerSendPaarungsEnde();
  if (recordFile != nullptr) recordFile->SetFinishMode(1);
}
