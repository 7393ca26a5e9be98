#pragma once
#include <string_view>

// The texts the editor's boxes send to the panel (the job name, point and zone labels, the
// annunciator panel labels): characters of the panel's set only, one byte each on the panel.
namespace pgmedit {

// True when every character of `text` (UTF-16, as the boxes hold it) is one the panel shows. The
// boxes refuse a typed or pasted text for which this is false, as the key filters refuse keys.
bool IsPanelText(std::u16string_view text);

}  // namespace pgmedit
