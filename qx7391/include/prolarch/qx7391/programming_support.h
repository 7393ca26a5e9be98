#pragma once
#include <cstdint>

#include <prolarch/device_type.h>
#include <prolarch/export.h>
#include <prolarch/kelva_net_user.h>
#include <prolarch/qx7391/cbe_err.h>

// Converts between the editor's view of a point and the panel's binary view, for the panel
// layout of one node type: 3 the ten-loop layout, 4 the four-loop layout. Other node types
// are refused by every conversion that depends on the layout.
class PROLARCH_EXPORT QX7391_PROGRAMMING_SUPPORT {
public:
  explicit QX7391_PROGRAMMING_SUPPORT(KELVA_NODE nodeType);
  QX7391_PROGRAMMING_SUPPORT(const QX7391_PROGRAMMING_SUPPORT&) = default;
  QX7391_PROGRAMMING_SUPPORT& operator=(const QX7391_PROGRAMMING_SUPPORT&) = default;
  virtual ~QX7391_PROGRAMMING_SUPPORT();

  // SCB index: the two bytes that name a point in the panel's messages and memory image.
  // Detectors and modules (types 1, 2) of loops 1..10 and devices 1..99, zones (type 3)
  // 0..255, annunciator points (type 6) of annunciators 1..32 and points up to 64 (a point of
  // 0 or less counts as 1). Any other type or address gives 0x00 0x00 and false.
  bool AddressToSCBIndex(int32_t type, int32_t addr1, int32_t addr2, uint8_t& first, uint8_t& second) const;
  // Leaves `type` as the caller set it for a first byte of no known kind.
  void SCBIndexToAddress(uint8_t first, uint8_t second, int32_t& addr1, int32_t& addr2, deviceType& type) const;

  // Annunciator map word of (annunciator 1..32, point 1..64); 0 for none or out of range.
  uint16_t AnnunciatorToAnnunMap(const uint8_t (&pair)[2]) const;
  // (0, 0) for word 0 and for a word outside this layout's range.
  void AnnunMapToAnnunciator(uint16_t word, uint8_t (&pair)[2]) const;

  // CBE text to the 14-byte record; a CBE_ERR, the empty form written on any non-zero code.
  int32_t AsciiToForwardCBE(const char* text, CbeRecord out) const;
  int32_t AsciiToReverseCBE(const char* text, CbeRecord out) const;

  // CBE record to text, in this object's buffer, which the next call overwrites. The flag
  // (may be null): forward 1 when the record's count cannot be read (text "()"); reverse 0
  // when the record is bad (the text stops there), else 1.
  const char* ForwardCBEToAscii(ConstCbeRecord binary, int32_t* flag);
  const char* ReverseCBEToAscii(ConstCbeRecord binary, int32_t* flag);

  // Encodes both texts (reverse when `mode` > 0, else forward): true when both are valid
  // and give the same record.
  bool CompareCBE(const char* a, const char* b, int16_t mode) const;

  // The zone 1..240 after the first Z not directly after an X (either case); 0 otherwise.
  uint8_t GetFirstZoneInAsciiCBE(const char* text) const;

private:
  KELVA_NODE nodeType_;
  char text_[200];
};
