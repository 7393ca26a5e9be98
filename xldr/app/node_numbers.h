#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of the node list of the Select Node dialog and of the Add New Node field.
namespace node_numbers {

inline constexpr int32_t kLowest = 1;
inline constexpr int32_t kHighest = 240;

// The items of the list from the node numbers stored in a database: each node from 1 to 240
// once, however many sites hold it, in decimal, sorted as text ("10" before "2").
std::vector<std::string> ListItems(const uint8_t* nodes, uint16_t count);

// Inserts a node's item where text order puts it.
void InsertItem(std::vector<std::string>& items, const std::string& item);

// The node number an edit field holds: digits only, 1 to 240. Anything else, a number too large
// for any integer included, is no node.
std::optional<uint8_t> ParseNodeNumber(std::string_view text);

}  // namespace node_numbers
