// Schafkopf stands on the four-player base of doppelkopf/.
#pragma once
#include "doppelkopf/Modul4Player.h"
#include "skat/base/FourPlayerPref.h"
