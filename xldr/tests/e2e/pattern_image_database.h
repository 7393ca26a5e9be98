#pragma once
#include <string>
#include <vector>

#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/xldr/node_database.h>

// Loaders that fill the whole image with a pattern of its own (then the system block, as the
// real system loader builds it), and savers that only record their calls.
class PatternImageDatabase final : public ImageDatabase {
public:
  static uint8_t PatternByte(uint8_t memoryType, uint8_t bank, uint16_t address) {
    return static_cast<uint8_t>(address * 13 + (address >> 8) * 5 + memoryType * 3 + bank);
  }

  XLDR_ERR LoadSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string&) override {
    const std::pair<uint8_t, uint8_t> spaces[] = {{2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
    for (const auto& [type, bank] : spaces) {
      for (unsigned block = 0; block < 512; ++block) {
        NONVOL_BLOCK_DATA data;
        data.memoryType = type;
        data.bank = bank;
        data.page = static_cast<uint8_t>(block / 2);
        data.half = static_cast<uint8_t>(block % 2);
        for (uint32_t i = 0; i < NONVOL_BLOCK_DATA::kDataSize; ++i) {
          data.data[i] = PatternByte(type, bank, static_cast<uint16_t>(block * 128 + i));
        }
        image.InsertNonVolBlockIntoBuffer(&data);
      }
    }
    return image.BuildSystemInfoToNode();
  }
  XLDR_ERR LoadDeviceInfo(NONVOL_IMAGE_QX7391&, uint8_t, uint8_t, const std::string&) override { return XLDR_SUCCESS; }
  XLDR_ERR LoadZoneInfo(NONVOL_IMAGE_QX7391&, uint8_t, const std::string&) override { return XLDR_SUCCESS; }
  XLDR_ERR LoadAnnunciatorInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return XLDR_SUCCESS; }
  XLDR_ERR LoadAnnunPointInfo(NONVOL_IMAGE_QX7391&, uint8_t, const std::string&) override { return XLDR_SUCCESS; }

  XLDR_ERR SaveSystemAndMiscInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return Saved("system"); }
  XLDR_ERR SaveDiagnosticInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return Saved("diagnostics"); }
  XLDR_ERR SaveDeviceInfo(NONVOL_IMAGE_QX7391&, uint8_t, uint8_t, const std::string&) override {
    return Saved("devices");
  }
  XLDR_ERR SaveZoneInfo(NONVOL_IMAGE_QX7391&, uint8_t, const std::string&) override { return Saved("zones"); }
  XLDR_ERR SaveAnnunciatorInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return Saved("annunciators"); }
  XLDR_ERR SaveAnnunPointInfo(NONVOL_IMAGE_QX7391&, uint8_t, const std::string&) override {
    return Saved("annunciator points");
  }

  std::vector<std::string> saved;

private:
  XLDR_ERR Saved(const std::string& what) {
    saved.push_back(what);
    return XLDR_SUCCESS;
  }
};
