#pragma once
#include <memory>

#include <prolarch/xldr/link_callbacks.h>
#include <prolarch/xldr/node_database.h>
#include <prolarch/xldr/node_transfer_operation.h>
#include <prolarch/xldr/transfer_manager.h>

#include "abort_prompt_dialog.h"
#include "main_dialog.h"
#include "slot_view.h"
#include "transfer_core.h"

// The transfer core of the program: the scheduler on the program's event loop with its abort
// prompt and first display slot, the node transfer operation it runs, and the link's callbacks.
class XLDR_TRANSFERS final : public TRANSFER_CORE {
public:
  // The database parts serve the operations; they outlive this object.
  XLDR_TRANSFERS(XldrEventLoop& loop, LinkSender& sender, TransferDatabase& database, ImageDatabase& tables,
                 TransferManagerOwner& owner, TransferLog& log, const SLOT_DISPLAY& display, QWidget& window);
  ~XLDR_TRANSFERS() override;

  void SubmitOperation(uint8_t node, uint32_t kind, uint32_t flags, const std::string& databasePath) override;
  bool HasOperation() const override { return operation_ != nullptr; }
  void OnCommStatus(unsigned char unused, uint32_t sequence, unsigned char status) override;
  void OnCommMessage(const KVN_MESSAGE* frame) override;
  void ResetFailureCount() override { callbacks_.ResetFailureCount(); }
  void FreeOperation() override;
  void AbortAllWithPrompt() override;
  void Shutdown() override;

private:
  LinkSender& sender_;
  TransferDatabase& database_;
  ImageDatabase& tables_;
  TransferLog& log_;
  ABORT_PROMPT_DIALOG prompt_;
  WIDGET_SLOT_VIEW slot_;
  TransferManager manager_;
  LinkCallbacks callbacks_;
  std::unique_ptr<NodeTransferOperation> operation_;
};
