// The card manager as the preferences see it: the loaded card sets, the active
// set and the pictures of the active set. The Windows card manager
// (PCSkatCardManager, with the town-picture part between) implements it; the
// preferences reach it only through this interface and the global gCardMgmt.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

class SkatDisplayPref;

class SkatCardManager : public TObject {
 public:
  static constexpr int kMaxCardSets = 28;
  static constexpr int kSetNameSize = 34;

  // Loads the card-set libraries and keeps the preferences.
  virtual void InitCardMgmt(SkatDisplayPref* prefs) = 0;
  // The picture with the given number in the active set; null when missing.
  // The caller owns the picture and hands it back through ReleaseCard.
  virtual HBITMAP GetCard(int16_t id) = 0;
  // Whether the active set has the full-size series.
  virtual bool IsDoubleCard() = 0;
  // Whether the active set shows the old German suits.
  virtual bool IsAltDeutschCard() = 0;
  // Whether the active set serves the standard sizes.
  virtual bool IsStandardCardOk() = 0;
  // Releases a picture that GetCard gave; false when the release failed.
  virtual bool ReleaseCard(HBITMAP picture) = 0;
  // The frame of a picture that GetCard gave: (0, 0, width, height).
  virtual void GetCardFrame(HBITMAP picture, tagRECT* frame) = 0;

  // Makes set `index` (from 0) the active set; a negative index or one not
  // below the number of loaded sets changes nothing and answers false.
  bool SetActSet(int16_t index) {
    if (index < 0 || index >= setCount) return false;
    actSet = index;
    return true;
  }
  int16_t GetSetCount() const { return setCount; }
  int16_t GetActSet() const { return actSet; }

  SkatDisplayPref* preferences = nullptr;
  int16_t setCount = 0;
  char setNames[kMaxCardSets][kSetNameSize] = {};
  int16_t setNumbers[kMaxCardSets] = {};
  int16_t actSet = 0;
  HMODULE setLibraries[kMaxCardSets] = {};
};

// The program's one card manager (null until start-up creates it).
inline SkatCardManager* gCardMgmt = nullptr;
