#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/xldr/node_database.h>

XLDR_ERR NonvolImageDatabase::LoadSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.LoadSystemAndMiscInfoIntoBuffer(path.c_str());
}

XLDR_ERR NonvolImageDatabase::LoadDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop,
                                             const std::string& path) {
  return image.LoadDeviceInfoIntoBuffer(static_cast<deviceType>(kind), loop, path.c_str());
}

XLDR_ERR NonvolImageDatabase::LoadZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) {
  return image.LoadZoneInfoIntoBuffer(pass, path.c_str());
}

XLDR_ERR NonvolImageDatabase::LoadAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.LoadAnnunciatorInfoIntoBuffer(path.c_str());
}

XLDR_ERR NonvolImageDatabase::LoadAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator,
                                                 const std::string& path) {
  return image.LoadAnnunPointInfoIntoBuffer(annunciator, path.c_str());
}

XLDR_ERR NonvolImageDatabase::SaveSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.SaveSystemAndMiscInfoToMdb(path.c_str());
}

XLDR_ERR NonvolImageDatabase::SaveDiagnosticInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.SaveDiagnosticInfoToMdb(path.c_str());
}

XLDR_ERR NonvolImageDatabase::SaveDeviceInfo(NONVOL_IMAGE_QX7391& image, uint8_t kind, uint8_t loop,
                                             const std::string& path) {
  return image.SaveDeviceInfoToMdb(static_cast<deviceType>(kind), loop, path.c_str());
}

XLDR_ERR NonvolImageDatabase::SaveZoneInfo(NONVOL_IMAGE_QX7391& image, uint8_t pass, const std::string& path) {
  return image.SaveZoneInfoToMdb(pass, path.c_str());
}

XLDR_ERR NonvolImageDatabase::SaveAnnunciatorInfo(NONVOL_IMAGE_QX7391& image, const std::string& path) {
  return image.SaveAnnunciatorInfoToMdb(path.c_str());
}

XLDR_ERR NonvolImageDatabase::SaveAnnunPointInfo(NONVOL_IMAGE_QX7391& image, uint8_t annunciator,
                                                 const std::string& path) {
  return image.SaveAnnunPointInfoToMdb(annunciator, path.c_str());
}
