#pragma once
#include <prolarch/xldr/node_database.h>

// The image's loaders and savers, as the memory image carries them out through the database
// manager.
class IMAGE_TABLES final : public ImageDatabase {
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
