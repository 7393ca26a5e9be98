#pragma once
#include <cstdint>

#include <prolarch/qx7391_system_data.h>

// What a download rests on in the panel's system reply: the node it answers for, the panel's kind
// and layout, its loops with their styles and modes, its boards and its diagnostics. The rest of
// the reply (the Job Name, the settings) comes from the database and goes to the panel, which may
// well answer with it as soon as it has it: a reply read again at the end of a download differs
// from the first there by the download's own doing, not by the line's.
//
// Whether `readAgain` says of all that what `wentOn` (the reply the download went on with) said.
// A field the download writes may come back as `sent` (the record it built for the panel) and
// still agree; `node` is the node the download is for.
[[nodiscard]] bool DownloadRestsOnTheSame(const QX7391_SYSTEM_DATA& wentOn, const QX7391_SYSTEM_DATA& readAgain,
                                          const QX7391_SYSTEM_DATA& sent, uint8_t node);
