#include <prolarch/platform/debug_window.h>
#include <prolarch/utility/app_image.h>

#include <initializer_list>

namespace {
struct FamilyNodeTypes {
  int32_t family;
  std::initializer_list<int32_t> nodeTypes;
};

const FamilyNodeTypes kFamilies[] = {
    {1, {2, 3, 4, 7, 8, 9}},
    {2, {10, 200, 201, 202}},
    {3, {1, 74, 75, 76}},
    {4, {32, 48, 160, 176}},
    {5, {39, 53, 179}},
    {6, {33, 49, 161, 168, 177, 184}},
    {7, {40, 54, 162, 180}},
    {8, {41, 163, 169, 181, 185}},
    {9, {65, 96, 97, 98}},
    {10, {64, 66, 67, 68, 69, 70}},
    {11, {80, 81, 82, 83, 84, 86}},
    {12, {36}},
    {14, {99}},
    {15, {112}},
    {16, {113, 114}},
    {17, {224}},
    {18, {144}},
};

// The node type that a generic type (80 to 86) stands for in families 4 and 5; 0 for none.
struct GenericNodeType {
  int32_t generic;
  int32_t inFamily4;
  int32_t inFamily5;
};
const GenericNodeType kGenericTypes[] = {
    {80, 32, 39}, {81, 48, 53}, {82, 160, 0}, {83, 176, 179}, {84, 0, 0}, {86, 0, 0},
};
}  // namespace

int32_t GetNodeFamilyAndPanelClass(KELVA_NODE nodeType, NODE_FAMILY* family, PANEL_CLASSIFICATION* panelClass) {
  for (const auto& entry : kFamilies)
    for (const int32_t type : entry.nodeTypes)
      if (type == nodeType) {
        if (family != nullptr) *family = static_cast<NODE_FAMILY>(entry.family);
        if (panelClass != nullptr) *panelClass = entry.family == 1 ? PANEL_CLASS_FAMILY_1 : PANEL_CLASS_OTHER;
        return 1;
      }
  DEBUG_WINDOW::AddToWindow("Unknown node type %d", nodeType);
  if (family != nullptr) *family = NODE_FAMILY_UNKNOWN;
  return 0;
}

int32_t GetNodeTypeFromNodeTypeAndFamily(KELVA_NODE nodeType, NODE_FAMILY family, KELVA_NODE* result) {
  for (const auto& entry : kGenericTypes) {
    if (entry.generic != nodeType) continue;
    const int32_t specific = family == 4 ? entry.inFamily4 : family == 5 ? entry.inFamily5 : 0;
    if (specific == 0) {
      DEBUG_WINDOW::AddToWindow("ERR: NodeFamily=%d not supported by GetNodeTypeFromNodeTypeAndFamily().", family);
      return 0;
    }
    if (result != nullptr) *result = static_cast<KELVA_NODE>(specific);
    return 1;
  }
  DEBUG_WINDOW::AddToWindow("ERR: NodeTypeIn=%d not supported by GetNodeTypeFromNodeTypeAndFamily().", nodeType);
  return 0;
}

uint32_t BuildXldrNodeArryEntry(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return static_cast<uint32_t>(b) << 24 | static_cast<uint32_t>(a) << 16 | static_cast<uint32_t>(d) << 8 | c;
}

uint32_t BuildXldrNodeArrayEntry(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return BuildXldrNodeArryEntry(a, b, c, d); }
