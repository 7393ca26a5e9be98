#include <prolarch/xldr/download_system_check.h>

#include <initializer_list>

namespace {
constexpr int kLoops = 10;

// As before the download, or as the download wrote it.
template <typename Field>
bool Agrees(Field wentOn, Field readAgain, Field sent) {
  return readAgain == wentOn || readAgain == sent;
}
}  // namespace

bool DownloadRestsOnTheSame(const QX7391_SYSTEM_DATA& wentOn, const QX7391_SYSTEM_DATA& readAgain,
                            const QX7391_SYSTEM_DATA& sent, uint8_t node) {
  if (!Agrees<int32_t>(wentOn.node, readAgain.node, node)) return false;
  for (int loop = 1; loop <= kLoops; ++loop) {
    if (!Agrees(wentOn.loopStyle[loop], readAgain.loopStyle[loop], sent.loopStyle[loop]) ||
        !Agrees(wentOn.detectorMode[loop], readAgain.detectorMode[loop], sent.detectorMode[loop]) ||
        !Agrees(wentOn.moduleMode[loop], readAgain.moduleMode[loop], sent.moduleMode[loop])) {
      return false;
    }
  }
  for (const uint8_t QX7391_SYSTEM_DATA::*field :
       {&QX7391_SYSTEM_DATA::qx7391Database, &QX7391_SYSTEM_DATA::txbSupportsDualPort,
        &QX7391_SYSTEM_DATA::qb5512Installed, &QX7391_SYSTEM_DATA::jciQbNetInstalled,
        &QX7391_SYSTEM_DATA::improvedDiagnosticsPresent}) {
    if (!Agrees(wentOn.*field, readAgain.*field, sent.*field)) return false;
  }
  return true;
}
