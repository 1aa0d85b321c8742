// A story header that reaches into the shell the long way round.
#pragma once
  #  include <../shell/PrefDialogs.h>
