// A story header that reaches into the shell the long way round.
  #  include <../shell/PrefDialogs.h>
