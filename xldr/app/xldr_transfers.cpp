#include "xldr_transfers.h"

XLDR_TRANSFERS::XLDR_TRANSFERS(XldrEventLoop& loop, LinkSender& sender, TransferDatabase& database,
                               ImageDatabase& tables, TransferManagerOwner& owner, TransferLog& log,
                               const SLOT_DISPLAY& display, QWidget& window)
    : sender_(sender), database_(database), tables_(tables), log_(log), prompt_(&window), slot_(display), manager_(loop, owner, prompt_), callbacks_(log, sender) {
  prompt_.SetAnswer([this](int32_t answer) { manager_.OnPromptAnswer(answer); });
  manager_.InitTransferManager();
  manager_.BindDisplay({&slot_, nullptr, nullptr, nullptr, nullptr});
}

XLDR_TRANSFERS::~XLDR_TRANSFERS() {
  callbacks_.SetCurrentOperation(nullptr, 0);
  operation_.reset();
  manager_.ShutdownTransferManager();
}

void XLDR_TRANSFERS::SubmitOperation(uint8_t node, uint32_t kind, uint32_t flags, const std::string& databasePath) {
  operation_ = std::make_unique<NodeTransferOperation>(manager_, node, sender_, log_, database_, tables_, callbacks_);
  callbacks_.SetCurrentOperation(operation_.get(), node);
  manager_.SubmitXldr({.entries = {{operation_.get(), node}}, .transferKind = kind, .databasePath = databasePath,
                       .flags = flags});
}

void XLDR_TRANSFERS::OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status) {
  callbacks_.OnCommStatus(unused, sequence, status);
}

void XLDR_TRANSFERS::OnCommMessage(const KVN_MESSAGE* frame) { callbacks_.OnCommMessage(frame); }

void XLDR_TRANSFERS::FreeOperation() {
  callbacks_.SetCurrentOperation(nullptr, 0);
  operation_.reset();
}

void XLDR_TRANSFERS::AbortAllWithPrompt() { manager_.AbortAllXldrOps(true); }

void XLDR_TRANSFERS::Shutdown() { manager_.ShutdownTransferManager(); }
