#include "image_tables.h"

#include <prolarch/qx7391/nonvol_image.h>

XLDR_ERR IMAGE_TABLES::LoadSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.LoadSystemAndMiscInfoIntoBuffer(path.c_str());
}

XLDR_ERR IMAGE_TABLES::LoadDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop, const std::string& path) {
  return image.LoadDeviceInfoIntoBuffer(static_cast<deviceType>(kind), loop, path.c_str());
}

XLDR_ERR IMAGE_TABLES::LoadZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) {
  return image.LoadZoneInfoIntoBuffer(pass, path.c_str());
}

XLDR_ERR IMAGE_TABLES::LoadAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.LoadAnnunciatorInfoIntoBuffer(path.c_str());
}

XLDR_ERR IMAGE_TABLES::LoadAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator, const std::string& path) {
  return image.LoadAnnunPointInfoIntoBuffer(annunciator, path.c_str());
}

XLDR_ERR IMAGE_TABLES::SaveSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.SaveSystemAndMiscInfoToMdb(path.c_str());
}

XLDR_ERR IMAGE_TABLES::SaveDiagnosticInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.SaveDiagnosticInfoToMdb(path.c_str());
}

XLDR_ERR IMAGE_TABLES::SaveDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop, const std::string& path) {
  return image.SaveDeviceInfoToMdb(static_cast<deviceType>(kind), loop, path.c_str());
}

XLDR_ERR IMAGE_TABLES::SaveZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) {
  return image.SaveZoneInfoToMdb(pass, path.c_str());
}

XLDR_ERR IMAGE_TABLES::SaveAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.SaveAnnunciatorInfoToMdb(path.c_str());
}

XLDR_ERR IMAGE_TABLES::SaveAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator, const std::string& path) {
  return image.SaveAnnunPointInfoToMdb(annunciator, path.c_str());
}
