#include "checks/check_chain.h"

namespace pgmedit::checks {

std::span<const ChainStep> CheckChain() {
  using enum ChainValue;
  static const std::vector<ChainStep> kChain = {
      {std::nullopt, std::nullopt, "AssociationsRemoveDevice", {Node, Zero, HighZone, ZoneKind, Site}},
      {std::nullopt, std::nullopt, "AssociationsRemoveDevice", {Node, Zero, LowZone, ZoneKind, Site}},
      {22, "Processing CBE Associations", "AssociationsPreQuery", {Node, Site}, true},
      {25, "Processing CBE Forward Zones", "AssociationsPreQuerySameFzone", {Node, Site}},
      {35, "Processing CBE Reverse Zones", "AssociationsPreQuerySameRZone", {Node, Site}},
      {50, "Processing CBE Modules", "AssociationsPreQuerySameOM", {Node, Site}},
      {60, "Processing CBE Associatiation Checks", "Add Associations to DaErrors", {}},
      {70, "Processing CBE Zone Checks", "Add Zones to DaErrors", {Node, HighZone, LowZone, Site}},
      {80, "Processing Annunciatior Checks", "Add Annuns to DaErrors", {Node, Site}},
      {85, "Processing CBE Device Checks", "Add Devices to DaErrors", {Node, Site}},
      {90, "Processing Checks", "Add Devices To Device Errors", {}},
      {std::nullopt, std::nullopt, "Add up Errors", {}},
      {std::nullopt, std::nullopt, "AnnunErrorsQueryAnnun", {Node, Site}},
  };
  return kChain;
}

}  // namespace pgmedit::checks
