#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include <prolarch/device_type.h>
#include <prolarch/export.h>
#include <prolarch/kelva_net_user.h>
#include <prolarch/qx7391/nonvol_block_data.h>
#include <prolarch/qx7391_system_data.h>
#include <prolarch/system_time.h>
#include <prolarch/xldr_err.h>

class CCBE_AREA_BUILDER;

// A node's panel memory image, whatever the panel model.
class PROLARCH_EXPORT NONVOL_IMAGE_BASE {
public:
  virtual ~NONVOL_IMAGE_BASE();
  // Empties the image for `node`, laid out for `type` (3 the ten-loop layout, any other
  // value the four-loop layout).
  virtual void InitNonvolImage(unsigned char node, KELVA_NODE type) = 0;

protected:
  NONVOL_IMAGE_BASE() = default;
  NONVOL_IMAGE_BASE(const NONVOL_IMAGE_BASE&) = default;
  NONVOL_IMAGE_BASE& operator=(const NONVOL_IMAGE_BASE&) = default;
};

// One node's whole non-volatile memory while it travels between the panel and the database:
// five 64 KB spaces (memory type 2; type 3 bank 0 and the other banks; type 4 likewise).
class PROLARCH_EXPORT NONVOL_IMAGE_QX7391 : public NONVOL_IMAGE_BASE {
public:
  static constexpr uint32_t kImageSize = 0x50000;
  static constexpr uint32_t kArchivePathSize = 260;

  NONVOL_IMAGE_QX7391();
  NONVOL_IMAGE_QX7391(const NONVOL_IMAGE_QX7391& other);
  NONVOL_IMAGE_QX7391& operator=(const NONVOL_IMAGE_QX7391& other);
  ~NONVOL_IMAGE_QX7391() override;

  // Zeroes the image, then blanks the job name and every label and gives every zone and
  // point the empty forward CBE. Drops a CCBE area left half built by an earlier load.
  void InitNonvolImage(unsigned char node, KELVA_NODE type) override;

  // Copy a block's 128 bytes into or out of the image at its address. XLDR_FAILURE, with
  // nothing copied, for a null block or a memory type other than 2, 3 or 4.
  XLDR_ERR InsertNonVolBlockIntoBuffer(const NONVOL_BLOCK_DATA* block);
  XLDR_ERR GetNonVolBlockFromBuffer(NONVOL_BLOCK_DATA* block) const;

  // Keeps the panel's own system record, its job name without trailing white space.
  void StoreSystemInfoFromNode(const QX7391_SYSTEM_DATA* system);
  // Merges the database's system record with the panel's into the record for the download
  // and writes the system-information block from it. XLDR_PANEL_KIND_DIFFERS when the two
  // records disagree on the panel kind (the block is written all the same), else success.
  XLDR_ERR BuildSystemInfoToNode();

  // 1 when the CCBE area's checksum byte matches its bytes, or the panel keeps no such area
  // (no improved diagnostics, or a QB 5512 installed); else 0.
  int32_t VerifyCcbeChecksum() const;

  // The marker bytes that tell the panel a download has not finished, and the check that
  // the panel has since marked both of them as finished (1; else 0).
  void InsertIncompleteDnloadFlagBytesIntoImage();
  int32_t VerifyIncompleteDnloadFlagBytes() const;
  // The blocks that hold the markers the check reads (addresses only).
  static std::array<NONVOL_BLOCK_DATA, 2> IncompleteDnloadFlagBlocks();

  // Writes the whole image to a new file in the debug archive folder and returns its path
  // (kept in this object until the next call), or null when no file was written.
  // The folder is "Debug Archives" in the per-user data folder ($XDG_DATA_HOME/prolarch), for
  // either program folder that `installFolder` names; `kind` the transfer kind; `compare` not 0: the image-compare folder of this node.
  const char* SaveXldrImageBufferToDebugArchive(int32_t installFolder, uint32_t kind, int32_t compare);
  // The archive folder, ending with a separator, into `folder` (room for `size` bytes).
  // False, with an empty text, when it does not fit.
  bool GetDebugArchiveFolderPath(int32_t installFolder, int32_t compare, char* folder, uint32_t size) const;

  // The clock the archive's file name reads: the local calendar time and the millisecond
  // tick count. Tests hand in fixed ones; null restores the system's.
  using LocalTimeSource = SYSTEMTIME (*)();
  using TickSource = uint32_t (*)();
  static void SetArchiveClock(LocalTimeSource localTime, TickSource tickCount);

  // Loaders of a download: each fills its part of the image from the node's rows in the
  // database at `path`. XLDR_FAILURE when the read fails or a row does not encode (the rows
  // read before it stay loaded). The system data also gives XLDR_PANEL_KIND_DIFFERS (a
  // warning). Devices: `type` 1 detectors or 2 modules of one loop; a loop beyond the
  // node's layout holds nothing and loads nothing. Zones: `first` not 0 loads zones 1-120 and
  // begins the CCBE area, 0 loads zones 121-240 and writes the area into the image.
  XLDR_ERR LoadSystemAndMiscInfoIntoBuffer(const char* path);
  XLDR_ERR LoadDeviceInfoIntoBuffer(deviceType type, unsigned char loop, const char* path);
  XLDR_ERR LoadZoneInfoIntoBuffer(int32_t first, const char* path);
  XLDR_ERR LoadAnnunciatorInfoIntoBuffer(const char* path);
  XLDR_ERR LoadAnnunPointInfoIntoBuffer(unsigned char annunciator, const char* path);

  // Savers of an upload: each decodes its part of the image into records, with site 0, and
  // hands them to the database at `path`. XLDR_FAILURE when the writer fails or a part of the
  // image does not decode (what did decode is saved all the same). Devices: `type` 1
  // detectors, any other value modules, of one loop of the node's layout. Zones: `first` not
  // 0 saves zones 1-120, 0 zones 121-240.
  XLDR_ERR SaveSystemAndMiscInfoToMdb(const char* path);
  XLDR_ERR SaveDiagnosticInfoToMdb(const char* path);
  XLDR_ERR SaveDeviceInfoToMdb(deviceType type, unsigned char loop, const char* path);
  XLDR_ERR SaveZoneInfoToMdb(int32_t first, const char* path);
  XLDR_ERR SaveAnnunciatorInfoToMdb(const char* path);
  XLDR_ERR SaveAnnunPointInfoToMdb(unsigned char annunciator, const char* path);

  // The system record as the panel reported it, and the one built for the download (the
  // record the download's range walk starts from).
  const QX7391_SYSTEM_DATA& GetPanelSystemInfo() const { return panelSystem_; }
  const QX7391_SYSTEM_DATA& GetNodeSystemInfo() const { return nodeSystem_; }
  unsigned char GetNodeNumber() const { return node_; }
  KELVA_NODE GetNodeType() const { return nodeType_; }

protected:
  KELVA_NODE nodeType_ = KELVA_NODE_NONE;
  unsigned char node_ = 0;
  std::array<uint8_t, kImageSize> image_{};
  QX7391_SYSTEM_DATA panelSystem_;     // as the panel reported it
  QX7391_SYSTEM_DATA databaseSystem_;  // as read from the database
  QX7391_SYSTEM_DATA nodeSystem_;      // built for the download
  // The CCBE area while the two zone loads build it; owned, and copied with the image.
  std::unique_ptr<CCBE_AREA_BUILDER> ccbeBuilder_;
  char archivePath_[kArchivePathSize] = {};

private:
  // The zone's CCBE binary in the image's CCBE area and its length, or null when the zone has
  // none (or only a placeholder) or its entry does not lie inside the area.
  const unsigned char* GetBinCCBEFromNonvolImage(unsigned char node, unsigned char zone, unsigned char& length) const;
};
