#include <gtest/gtest.h>

#include <prolarch/xldr/message_log.h>
#include <prolarch/xldr/own_strings.h>
#include <prolarch/xldr/resource_ids.h>

#include <utility>
#include <vector>

namespace {
class ListSink final : public LogLineSink {
public:
  void InsertAtTop(const std::string& line, LogColour colour) override {
    lines.insert(lines.begin(), {line, colour});
  }
  std::vector<std::pair<std::string, LogColour>> lines;
};

TEST(MessageLog, LinesWithAndWithoutANodeNewestFirst) {
  ListSink sink;
  MessageLog log(sink, [] { return std::string("14:03:09"); });
  log.LogText("first", LogColour::Progress, 0);
  log.LogId(xldr_text::kNodeMismatch, TextSource::Own, LogColour::Error, 17);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0].first, " 14:03:09 : N17 - Error: Panel Node ID and database Node ID do not match.");
  EXPECT_EQ(sink.lines[0].second, LogColour::Error);
  EXPECT_EQ(sink.lines[1].first, " 14:03:09 : first");
}

TEST(MessageLog, StartLinesNameTheRequestOptions) {
  struct Case {
    uint32_t id;
    uint32_t kind;
    bool images;
    bool onlyDiagnostics;
    std::string expected;
  };
  const std::string upload = LoadXldrText(xldr_res::kUploadBegins, TextSource::Resource);
  const std::string download = LoadXldrText(xldr_res::kDownloadBegins, TextSource::Resource);
  const std::string images = LoadXldrText(xldr_res::kDiagnosticImagesOption, TextSource::Resource);
  const std::string only = LoadXldrText(xldr_res::kOnlyDiagnosticsOption, TextSource::Resource);
  const Case cases[] = {
      {xldr_res::kUploadBegins, kTransferKindUpload, false, false, upload},
      {xldr_res::kUploadBegins, kTransferKindUpload, true, true, upload + only + images},
      {xldr_res::kDownloadBegins, kTransferKindDownload, true, true, download + images},  // no diagnostics-only
      {xldr_res::kReadingMemory, kTransferKindUpload, true, true,
       LoadXldrText(xldr_res::kReadingMemory, TextSource::Resource)},
  };
  for (const Case& c : cases) {
    ListSink sink;
    MessageLog log(sink, [] { return std::string("t"); });
    log.SetStartOptions(c.kind, c.images, c.onlyDiagnostics);
    log.LogId(c.id, TextSource::Resource, LogColour::Progress, 0);
    EXPECT_EQ(sink.lines.at(0).first, " t : " + c.expected) << c.id;
  }
}

TEST(MessageLog, EveryTextTheTransfersUseExists) {
  for (const uint32_t id : {xldr_res::kUploadBegins, xldr_res::kDownloadAborted, xldr_res::kBlockNotInTable,
                            xldr_res::kRestartC, xldr_res::kStatusIdle, xldr_res::kArchiveWritten}) {
    EXPECT_FALSE(LoadXldrText(id, TextSource::Resource).empty()) << id;
  }
  EXPECT_NE(LoadXldrText(xldr_res::kArchiveWritten, TextSource::Resource).find("%s"), std::string::npos);
  EXPECT_NE(LoadXldrText(xldr_res::kBlockNotInTable, TextSource::Resource).find("%s"), std::string::npos);
  EXPECT_EQ(LoadXldrText(xldr_text::kMessageBoxTitle, TextSource::Own), "XLDR");
  EXPECT_EQ(LoadXldrText(1, TextSource::Own), "");
  EXPECT_EQ(FormatWithText("written to %s.", "/tmp/a%s"), "written to /tmp/a%s.");
}
}  // namespace
