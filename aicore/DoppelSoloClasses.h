// The solo layers of the computer-player chain between the card player and
// the game players. Their tactics are added by the solo-play layers; here
// they add only the slots the chain declares.
#pragma once

#include "aicore/DoppelPlayBasisProc.h"

class DoppelPlayKnochenmann : public DoppelPlayBasisProc {
 public:
  DoppelPlayKnochenmann() = default;
};

class DoppelPlay8Trumps : public DoppelPlayKnochenmann {
 public:
  DoppelPlay8Trumps() = default;
  virtual void SoloAbwerfenEndG8Tr(int16_t /*seat*/) {}
};

class DopMitPlayKnochenmann : public DoppelPlay8Trumps {
 public:
  DopMitPlayKnochenmann() = default;
};

class DopMitPlay8Trumps : public DopMitPlayKnochenmann {
 public:
  DopMitPlay8Trumps() = default;
  virtual bool PlayCardByRest2(int16_t, int16_t, unsigned char) { return false; }
  virtual bool PlayCardByMoreRest2End(int16_t, int16_t, unsigned char) { return false; }
};
