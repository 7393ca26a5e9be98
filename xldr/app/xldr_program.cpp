#include "xldr_program.h"

#include "time_scale.h"
#include "xldr_transfers.h"

XLDR_PROGRAM::XLDR_PROGRAM()
    : clock_(TimeScale()),
      loop_(clock_),
      link_(MakeProcessLink(&clock_, loop_)),
      dialog_(*link_, [this](TransferManagerOwner& owner, TransferLog& log, const SLOT_DISPLAY& display,
                             QWidget& window) {
        return std::make_unique<XLDR_TRANSFERS>(loop_, *link_, database_, tables_, owner, log, display, window);
      }) {}
