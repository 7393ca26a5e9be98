#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "session/point_address.h"

// The short texts by which the association tree names its points: Z005 (zone 5), L01D07
// (detector 7 of loop 1), L03M12 (module 12 of loop 3) and A02P17 (point 17 of annunciator 2).
// Pure conversions. The way back reads fixed character positions, so it gives the same numbers
// only for loops and addresses below 100 and zones below 1000; the tree therefore keeps each
// node's numbers beside its text and never reads them back from it.
namespace pgmedit::assoc {

struct AnnunNumbers {
  int16_t panel = 0;
  int16_t point = 0;
  friend bool operator==(const AnnunNumbers&, const AnnunNumbers&) = default;
};

// A zone gives the zone text (the loop is not written), a detector the detector text, any other
// type the module text. Numbers are padded with zeros to their field's width, a minus sign before the
// padded digits (-1 gives -01), and a longer number is written whole.
std::string Convert_PointtoText(const PointAddress& point);
std::string Convert_AnnuntoText(int16_t panel, int16_t point);

// An upper-case "Z" first reads as a zone (characters 2 to 4); anything else as loop (2 and 3)
// and address (5 and 6), a module when character 4 is an upper-case "M", else a detector.
PointAddress Convert_TextToPoint(std::string_view text);
// Annunciator from characters 2 and 3, point from 5 and 6; the letters are not looked at.
AnnunNumbers Convert_TextToAnnun(std::string_view text);

}  // namespace pgmedit::assoc
