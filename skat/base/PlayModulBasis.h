// Base class of every game module: the preference pointer, the player names
// and a play-time mark, and the virtual operations through which the views,
// the shell and the server drive any card game.
#pragma once

#include <cstdint>

#include "aicore/Kartenspiele.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "skat/base/SkatKarten.h"

class SkatDisplayPref;

// Network and server flags read by IsClientPerson.
extern unsigned char gServerIsOn;
extern unsigned char gClientModus;

class PlayModulBasis : public TObject {
 public:
  PlayModulBasis() = default;

  void InitAnfTime();
  void AddToPlayTime(int32_t& counter);

  void Free() override {}

  virtual void InitBasis(SkatDisplayPref* pref);
  virtual void GetPlayerName(char* out, int16_t seat);
  virtual void GetCPlayerName(char* out, int16_t seat);
  virtual void SetPlayerName(const char* text, int16_t index);
  virtual void SetCPlayerName(const char* text, int16_t index);
  virtual void GetFileName(char* out);
  virtual Kartenspiele GetPersonen() { return kNoKartenspiel; }
  virtual bool IsOpenEndGame();
  virtual void NewSpiel(bool) {}
  virtual void InitAfterReizen(int16_t, bool) {}
  virtual bool InitSpielart(int16_t, int16_t, int16_t) { return false; }
  virtual void ServerSendPaarungsEnde() {}
  virtual void SetSpielart(int16_t, int16_t) {}
  virtual void ChgPreference(SkatDisplayPref*) {}
  virtual void ResetModul() {}
  virtual void DoShuffleCard() {}
  virtual void GetGeber(int16_t&) {}
  virtual void NextGeber() {}
  virtual int16_t GetAusspieler() { return 0; }
  virtual void SetAusspieler(int16_t) {}
  virtual int16_t GetWhoIsEsp() { return 0; }
  virtual bool ShouldAnswerRe() { return false; }
  virtual bool ShouldAnswerKontra(int16_t) { return false; }
  virtual bool IsHandSpiel() { return false; }
  virtual void GetPlayerCard(SkatKarten*, int16_t) {}
  virtual int16_t GetActStich() { return -1; }
  virtual bool FinishGame() { return false; }
  virtual void PlayOneEspSimuCard(int16_t, bool, unsigned char&) {}
  virtual void PlayOneMitSimuCard(int16_t, bool, unsigned char&) {}
  virtual bool PlayOneSimuCardAsAssCode(int16_t, unsigned char&) { return false; }
  virtual bool PlayOneSimuCard(int16_t, unsigned char&) { return false; }
  virtual bool IsClientPerson(int16_t seat);
  virtual void ClearStich() {}
  virtual bool BeginStich(unsigned char& card, int16_t&) {
    card = 0;
    return true;
  }
  virtual int16_t DoPlayOneCard(int16_t, int16_t&) { return 0; }
  virtual int16_t DoPlayOneCard(int16_t, int16_t, int16_t&) { return 0; }
  virtual void DoPlayClientCard(int16_t, int16_t) {}
  virtual bool IsHumanNextPlayer() { return false; }
  virtual void EndStich() {}
  virtual int16_t VorschlagCard(unsigned char&) { return -1; }
  virtual bool ShouldPlayPersZwangsSolo(int16_t&) { return false; }
  virtual int16_t GetLastPlayPoints() { return -1; }
  virtual bool IsHumanWinner() { return false; }
  virtual bool SpielAufgabe(int16_t, bool) { return false; }
  virtual bool LoseByPlayedWrongCard(int16_t) { return false; }
  virtual void EspSayRestCardSure(bool, int16_t) {}
  virtual void ServerSendGameEnd(int16_t, int16_t) {}
  virtual void CalcGrandFarbPt(bool, bool) {}
  virtual void CalcGrandFarbWinPt() {}
  virtual void GameEnd(bool, bool) {}
  virtual void GameEndAllPassen() {}
  virtual void ClearPlayResult() {}
  virtual void AddResultToList(int16_t, int16_t, bool) {}
  virtual void AddPlayResult(int16_t, int16_t, bool) {}
  virtual int16_t CalcPlayPoints() { return -1; }

  SkatDisplayPref* preferences() const { return pref_; }

  // At a remote club's table the seats carry the players' club names (seat
  // 0 the own one); while set they stand in for the preference names of
  // seats 0 to 2, and the preferences keep the player's own names.
  void SetClubSeatName(int16_t seat, const char* name);
  void ClearClubSeatNames();
  bool HasClubSeatNames() const { return clubSeatNames_; }

 protected:
  SkatDisplayPref* pref_ = nullptr;
  uint32_t timeMark_ = 0;

 private:
  char clubSeatName_[3][32] = {};
  bool clubSeatNames_ = false;
};
