#pragma once
#include <cstdint>
#include <string>

#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/xldr_err.h>

class NONVOL_IMAGE_QX7391;

// The database manager's part in a transfer: the version check, and the binding and
// clearing of the database before an upload is saved.
class TransferDatabase {
public:
  virtual ~TransferDatabase() = default;

  virtual LEDGERIO_MGR_ERR GetDatabaseVersion(int16_t& version, const std::string& path) = 0;
  // Binds `path` as the upload/download database: 12 or 13 when bound.
  virtual LEDGERIO_MGR_ERR BindUploadDatabase(const std::string& path) = 0;
  // Deletes every row of the node from the bound upload/download database.
  virtual LEDGERIO_MGR_ERR RemoveNodeEntries(uint8_t node) = 0;
  // Deletes the node's rows of the ten diagnostics tables only.
  virtual LEDGERIO_MGR_ERR RemoveNodeDiagnostics(uint8_t node, const std::string& path) = 0;
  // The removal of the node's old rows and every saver's writes between these two calls share
  // one transaction: the end keeps them (1) only when `keep` is true and every one succeeded;
  // otherwise the database keeps the node as it was.
  virtual LEDGERIO_MGR_ERR BeginNodeSave(const std::string& path) = 0;
  virtual LEDGERIO_MGR_ERR EndNodeSave(bool keep) = 0;
};

// The image's loaders and savers: each reads or writes one table group of the node at
// `path`. `kind` 1 detectors, 2 modules; the zone steps take `pass` 1, then 0.
class ImageDatabase {
public:
  virtual ~ImageDatabase() = default;

  virtual XLDR_ERR LoadSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) = 0;
  virtual XLDR_ERR LoadDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop, const std::string& path) = 0;
  virtual XLDR_ERR LoadZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) = 0;
  virtual XLDR_ERR LoadAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) = 0;
  virtual XLDR_ERR LoadAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator, const std::string& path) = 0;

  virtual XLDR_ERR SaveSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) = 0;
  virtual XLDR_ERR SaveDiagnosticInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) = 0;
  virtual XLDR_ERR SaveDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop, const std::string& path) = 0;
  virtual XLDR_ERR SaveZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) = 0;
  virtual XLDR_ERR SaveAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) = 0;
  virtual XLDR_ERR SaveAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator, const std::string& path) = 0;
};

// The transfer database through the database manager library.
class LedgerioTransferDatabase final : public TransferDatabase {
public:
  LEDGERIO_MGR_ERR GetDatabaseVersion(int16_t& version, const std::string& path) override;
  LEDGERIO_MGR_ERR BindUploadDatabase(const std::string& path) override;
  LEDGERIO_MGR_ERR RemoveNodeEntries(uint8_t node) override;
  LEDGERIO_MGR_ERR RemoveNodeDiagnostics(uint8_t node, const std::string& path) override;
  LEDGERIO_MGR_ERR BeginNodeSave(const std::string& path) override;
  LEDGERIO_MGR_ERR EndNodeSave(bool keep) override;
};

// The image's own loaders and savers, through the database manager.
class NonvolImageDatabase final : public ImageDatabase {
public:
  XLDR_ERR LoadSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) override;
  XLDR_ERR LoadDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop, const std::string& path) override;
  XLDR_ERR LoadZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) override;
  XLDR_ERR LoadAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) override;
  XLDR_ERR LoadAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator, const std::string& path) override;

  XLDR_ERR SaveSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) override;
  XLDR_ERR SaveDiagnosticInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) override;
  XLDR_ERR SaveDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop, const std::string& path) override;
  XLDR_ERR SaveZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) override;
  XLDR_ERR SaveAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) override;
  XLDR_ERR SaveAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator, const std::string& path) override;
};
