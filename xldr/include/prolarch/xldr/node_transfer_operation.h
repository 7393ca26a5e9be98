#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/qx7391/nonvol_range_mgr.h>
#include <prolarch/qx7391_system_data.h>
#include <prolarch/xldr/awaited_answers.h>
#include <prolarch/xldr/block_run.h>
#include <prolarch/xldr/blocks_to_read.h>
#include <prolarch/xldr/readings.h>
#include <prolarch/xldr/transfer_log.h>
#include <prolarch/xldr/upload_reads.h>
#include <prolarch/xldr/transfer_operation.h>

class ImageDatabase;
class LinkSender;
class TransferDatabase;
class USER_DATA;
struct QX7391_DOWNLOAD_STATUS_DATA;

// The upload or download of one node: reads the panel's memory into the image and saves it
// into the database, or loads the image from the database and writes it into the panel.
// It sends through the link, resends on its own deadlines (without limit), and runs its
// database work as posted steps of the scheduler. Once the line has shown damaged answers,
// nothing it keeps or decides on rests on one read: every block an upload saves, and the
// system reply either direction goes on, is taken when two reads agree.
class NodeTransferOperation final : public TransferOperation {
public:
  enum State : int32_t {
    kIdle = 0,
    kUploadAwaitingSystem = 1,
    kUploadReading = 2,
    kUploadSaving = 3,
    kUploadConfirmingSystem = 4,  // reading again the system reply taken before the line showed damage
    kDownloadAwaitingSystem = 11,
    kDownloadLoading = 12,
    kDownloadSending = 14,
    kDownloadPaused = 15,
    kDownloadFinishing = 16,
    kDownloadReadingBack = 17,      // reading back the blocks whose acknowledge was unconfirmed
    kDownloadResending = 18,        // sending again the blocks the panel does not hold
    kDownloadCheckingMarkers = 19,  // reading back the complete markers after the final command
    kDownloadConfirmingSystem = 20,  // reading again the system reply taken before the line showed damage
  };

  NodeTransferOperation(TransferManager& manager, uint8_t node, LinkSender& link, TransferLog& log,
                        TransferDatabase& database, ImageDatabase& tables, AwaitedAnswers& answers);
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
  // The system reply the transfer went on with, as the panel sent it (empty until it answered).
  const std::vector<uint8_t>& SystemReply() const { return systemUsed_; }

private:
  XLDR_OP_RESULT Start(bool upload);
  void Send(const USER_DATA& message);
  void Log(uint32_t id, LogColour colour) const;
  void Finish();
  void AbortUpload();
  void AbortDownload();

  // Waiting for the system reply (the first, or one read again), or for runs of blocks.
  bool AwaitsSystemReply() const;
  bool ReadsRuns() const;
  // A damaged answer anywhere: from now on values are taken on reads that agree.
  void LineShowedDamage();
  // A damaged answer where the awaited one was due: a reply is asked for again at once, and a
  // run goes on with its next block.
  void OnDamagedAnswer();
  // A poll the panel acknowledged with nothing to send.
  void OnNothingSent();
  // The awaited answer came and was taken.
  void AwaitedAnswerTaken();

  void OnSystemReply(const unsigned char* payload, uint32_t length);
  // The system reply taken: the transfer goes on with the panel's record.
  void AcceptSystem(const std::vector<uint8_t>& reply);
  // Before the save (upload) or the final command (download), a system reply taken on one read
  // before the line showed damage is read again until two reads agree.
  bool SystemNeedsConfirming() const;
  void BeginConfirmingSystem();
  void OnSystemConfirmed();
  // Whether the reply two reads agreed on says what the transfer rests on as the one it went on
  // with did.
  bool AgreesWithTheReplyUsed(std::span<const uint8_t> agreed) const;

  void BeginReading();
  // Asks for the next run of blocks still wanted (an upload's, or a download's to read back);
  // when none is, that reading has ended.
  void AskForTheNextRun();
  std::optional<BlocksToRead::Run> NextRun() const;
  void OnRunBlock(const unsigned char* payload, uint32_t length);
  void TakeRead(NONVOL_BLOCK_DATA& block);
  // `inPlace`: the block was the one the run had due.
  void TakeReadBack(const NONVOL_BLOCK_DATA& read, bool inPlace);
  // Whether a block read back may be judged on: on a line that has shown damage, once two reads
  // agree (then `block` holds what they agree on), or as what was sent, read in its place.
  bool Agreed(NONVOL_BLOCK_DATA& block, bool inPlace);
  void EndOfRuns();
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
  AwaitedAnswers& answers_;
  uint32_t flags_ = 0;
  State state_ = kIdle;
  bool upload_ = false;
  std::unique_ptr<NONVOL_IMAGE_QX7391> image_;
  NONVOL_RANGE_MGR_QX7391 ranges_;
  std::unique_ptr<QX7391_SYSTEM_DATA> system_;
  std::array<bool, 10> loopInstalled_{};
  bool finalCommandLogged_ = false;
  // The panel acknowledged the last request: the deadline is its answer's.
  bool answerDue_ = false;
  // Polls acknowledged with nothing sent since, and how many show that the panel sends nothing.
  static constexpr uint32_t kIdlePolls = 4;
  uint32_t idlePolls_ = 0;
  uint32_t idlePollsAllowed_ = kIdlePolls;
  // The line has shown a damaged answer.
  bool damageShown_ = false;
  // The reads of the system reply, and the reply the transfer went on with.
  Readings systemReads_;
  std::vector<uint8_t> systemUsed_;
  // An upload's reads of the panel's memory.
  UploadReads reads_;
  // The run of blocks asked for last, and how far its answers have come.
  std::optional<BlockRun> run_;
  // Blocks a download reads back from the panel (those whose acknowledge was unconfirmed, its
  // complete markers after the final command).
  BlocksToRead readBack_;
  // Reads back of those blocks that await a read that agrees, by BlockKey.
  std::map<uint32_t, Readings> readBackReads_;
  // Blocks the panel does not hold as the image has them, to send again.
  std::deque<NONVOL_BLOCK_DATA> toSendAgain_;
  // When the last block went: the final command waits from then.
  MonotonicClock::Duration lastBlockSent_{};
  // The complete markers as the panel holds them.
  std::unique_ptr<NONVOL_IMAGE_QX7391> markers_;
  bool nodeSaveOpen_ = false;  // between BeginNodeSave and EndNodeSave
  bool saveFailed_ = false;    // a step of the open node save failed
};
