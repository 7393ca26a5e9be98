#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/qx7391/nonvol_range_mgr.h>
#include <prolarch/qx7391_system_data.h>
#include <prolarch/xldr/agreeing_reads.h>
#include <prolarch/xldr/blocks_to_read.h>
#include <prolarch/xldr/transfer_log.h>
#include <prolarch/xldr/transfer_operation.h>

class ImageDatabase;
class LinkSender;
class TransferDatabase;
class USER_DATA;
struct QX7391_DOWNLOAD_STATUS_DATA;

// The upload or download of one node: reads the panel's memory into the image and saves it
// into the database, or loads the image from the database and writes it into the panel.
// It sends through the link, resends on its own deadlines (without limit), and runs its
// database work as posted steps of the scheduler.
class NodeTransferOperation final : public TransferOperation {
public:
  enum State : int32_t {
    kIdle = 0,
    kUploadAwaitingSystem = 1,
    kUploadReading = 2,
    kUploadSaving = 3,
    kUploadConfirming = 4,  // reading again the blocks taken on one read before the line showed damage
    kDownloadAwaitingSystem = 11,
    kDownloadLoading = 12,
    kDownloadSending = 14,
    kDownloadPaused = 15,
    kDownloadFinishing = 16,
    kDownloadReadingBack = 17,      // reading back the blocks whose acknowledge was unconfirmed
    kDownloadResending = 18,        // sending again the blocks the panel does not hold
    kDownloadCheckingMarkers = 19,  // reading back the complete markers after the final command
  };

  NodeTransferOperation(TransferManager& manager, uint8_t node, LinkSender& link, TransferLog& log,
                        TransferDatabase& database, ImageDatabase& tables);
  ~NodeTransferOperation() override;

  void OnDataStatus(unsigned char unused, uint32_t sequence, unsigned char status) override;
  void OnMessage(const KVN_MESSAGE* frame) override;
  void Pump() override;
  XLDR_OP_RESULT Abort() override;
  bool IsIdle() const override { return state_ == kIdle; }
  XLDR_OP_RESULT InitXldrOperation(uint32_t operationType, uint8_t first, uint8_t second, uint32_t flags) override;
  void OnSaveStep(uint32_t message, int32_t lParam) override;
  void OnLoadStep(uint32_t message, int32_t lParam) override;
  void ComputeBlockTotal() override;

  State GetState() const { return state_; }
  MonotonicClock::Duration Deadline() const { return deadline_; }
  const NONVOL_IMAGE_QX7391& Image() const { return *image_; }
  // The panel's system record, once it has answered.
  const QX7391_SYSTEM_DATA* PanelSystem() const { return system_.get(); }

private:
  XLDR_OP_RESULT Start(bool upload);
  void Send(const USER_DATA& message);
  void Log(uint32_t id, LogColour colour) const;
  void Finish();
  void AbortUpload();
  void AbortDownload();

  void OnSystemReply(const unsigned char* payload, uint32_t length);
  void BeginReading();
  void OnMemoryBlock(const unsigned char* payload, uint32_t length);
  void SendBlockRequest();
  // Whether `block` lies further on in the run of the block awaited.
  bool PanelWentPast(const NONVOL_BLOCK_DATA& block) const;
  void AskForTheRunAgain();
  // Goes back to the first block of the range that awaits a read that agrees, and asks for the
  // run of such blocks that begins there.
  void ReadTheRunAgain();
  // Every block has been read: those that a damaging line left unconfirmed are read again
  // before the save.
  void EndReading();
  void BeginSave();
  void WriteDebugArchive();

  void BeginLoading();
  void BeginSending();
  void SendCurrentBlock();
  void OnBlockSent();
  void OnDownloadStatus(const unsigned char* payload, uint32_t length);
  void RestartRanges(uint32_t text);
  void ForgetSentBlock();
  // Every block has been sent: read back those whose acknowledge was unconfirmed, send again
  // those the panel does not hold, then wait for the final command.
  void EndSending();
  void BeginFinalWait();
  void SendBlockAgain();
  void OnBlockSentAgain(bool confirmed);
  // After the final command: the panel holds the download only once its markers read complete.
  void BeginCheckingMarkers();
  // Asks for the run of blocks to read back that begins with the first still wanted.
  void AskForTheNextRun();
  void OnBlockReadBack(const unsigned char* payload, uint32_t length);
  void EndReadingBack();

  // Installed loops after `loop` (0 for the first); 0 when none is left.
  uint8_t NextInstalledLoop(uint8_t loop) const;
  void PostStep(uint32_t message, int32_t lParam);
  // Ends an open node save: kept when the upload was not aborted and every step of it
  // succeeded; otherwise the file keeps the node as it was and the upload ends as not saved.
  void EndNodeSave();
  // Whether a save step succeeded. A step that failed ends the save at once, its text logged:
  // what is left of the chain could not make the file hold the panel's programming.
  bool Saved(XLDR_ERR result, uint32_t failureText);

  LinkSender& link_;
  TransferLog& log_;
  TransferDatabase& database_;
  ImageDatabase& tables_;
  uint32_t flags_ = 0;
  State state_ = kIdle;
  bool upload_ = false;
  std::unique_ptr<NONVOL_IMAGE_QX7391> image_;
  NONVOL_RANGE_MGR_QX7391 ranges_;
  std::unique_ptr<QX7391_SYSTEM_DATA> system_;
  std::array<bool, 10> loopInstalled_{};
  bool finalCommandLogged_ = false;
  // The panel acknowledged the last block request: the blocks that come now are of its run.
  bool runAcknowledged_ = false;
  // Times the run was asked for again at once since the last block came.
  uint32_t runsAskedAgain_ = 0;
  // An upload's reads: on a line that has shown damaged answers, two must agree.
  AgreeingReads reads_;
  // Where the range being read began, for reading it again, and the last block of the run of it
  // asked for again; none while the range is read the first time.
  NONVOL_RANGE_MGR_QX7391 rangeStart_;
  std::optional<NONVOL_BLOCK_DATA> rereadEnd_;
  // Blocks to read back from the panel (a download's blocks whose acknowledge was unconfirmed,
  // its complete markers after the final command, or an upload's blocks to confirm), and the
  // run asked for last.
  BlocksToRead readBack_;
  std::optional<BlocksToRead::Run> runAsked_;
  // Blocks the panel does not hold as the image has them, to send again.
  std::deque<NONVOL_BLOCK_DATA> toSendAgain_;
  // When the last block went: the final command waits from then.
  MonotonicClock::Duration lastBlockSent_{};
  // The complete markers as the panel holds them.
  std::unique_ptr<NONVOL_IMAGE_QX7391> markers_;
  bool nodeSaveOpen_ = false;  // between BeginNodeSave and EndNodeSave
  bool saveFailed_ = false;    // a step of the open node save failed
};
