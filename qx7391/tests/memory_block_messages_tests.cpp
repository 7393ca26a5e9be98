// The memory-block request, the memory block both ways, and the download status.
#include <gtest/gtest.h>

#include <prolarch/qx7391/memory_block_messages.h>

#include <array>
#include <memory>
#include <vector>

namespace {

std::vector<uint8_t> Frame(const USER_DATA& message, unsigned int size = 260) {
  std::vector<uint8_t> buffer(size, 0xCD);
  unsigned int length = 99;
  EXPECT_TRUE(message.Encode(buffer.data(), size, &length));
  buffer.resize(length);
  return buffer;
}

TEST(MemoryBlockMessages, RequestFrame) {
  const QX7391_REQUEST_MEMORY_BLOCK_MSG request(3, 0, 0x0E, 0, 0x18, 1);
  EXPECT_EQ(Frame(request), (std::vector<uint8_t>{0x40, 0x33, 3, 0, 0x0E, 0, 0x18, 1}));
  const QX7391_REQUEST_MEMORY_BLOCK_MSG copy = request;
  EXPECT_EQ(Frame(copy, 8), Frame(request));
}

TEST(MemoryBlockMessages, BlockFrameAndItsDecoding) {
  std::array<uint8_t, 128> data{};
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xFF - i);
  const QX7391_INFO_MEMORY_BLOCK_MSG message(4, 0, 0x83, 1, data.data(), 4, 0, 0x84, 0);
  const std::vector<uint8_t> frame = Frame(message);
  ASSERT_EQ(frame.size(), 138u);
  EXPECT_EQ(std::vector<uint8_t>(frame.begin(), frame.begin() + 6), (std::vector<uint8_t>{0x40, 0x34, 4, 0, 0x83, 1}));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), frame.begin() + 6));
  EXPECT_EQ(std::vector<uint8_t>(frame.end() - 4, frame.end()), (std::vector<uint8_t>{4, 0, 0x84, 0}));

  // The panel's reply carries the block after the two code bytes, and nothing after it.
  NONVOL_BLOCK_DATA block;
  ASSERT_TRUE(QX7391_INFO_MEMORY_BLOCK_MSG::Decode(frame.data() + 2, 134, &block));
  EXPECT_EQ(block.memoryType, 4);
  EXPECT_EQ(block.bank, 0);
  EXPECT_EQ(block.page, 0x83);
  EXPECT_EQ(block.half, 1);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), block.data));
  // The last block of a download names no next one; without data the block is zeros.
  const QX7391_INFO_MEMORY_BLOCK_MSG last(3, 0, 0x7B, 1, nullptr, 0, 0, 0, 0);
  const std::vector<uint8_t> lastFrame = Frame(last);
  EXPECT_EQ(std::vector<uint8_t>(lastFrame.begin() + 6, lastFrame.end()), std::vector<uint8_t>(132, 0));
}

TEST(MemoryBlockMessages, DownloadStatusDecoding) {
  const uint8_t frame[] = {0x40, 0x35, 0x05, 3, 0, 0x12, 1};
  QX7391_DOWNLOAD_STATUS_DATA status;
  ASSERT_TRUE(QX7391_DOWNLOAD_STATUS_MSG::Decode(frame + 2, sizeof frame, &status));
  EXPECT_EQ(status.flags, QX7391_DOWNLOAD_STATUS_DATA::kPause | QX7391_DOWNLOAD_STATUS_DATA::kRestartA);
  EXPECT_EQ(status.memoryType, 3);
  EXPECT_EQ(status.bank, 0);
  EXPECT_EQ(status.page, 0x12);
  EXPECT_EQ(status.half, 1);
}

TEST(MemoryBlockMessages, ShortFramesAndBuffersAreRefusedUntouched) {
  std::vector<uint8_t> bytes(200, 0x77);
  NONVOL_BLOCK_DATA block;
  block.page = 9;
  EXPECT_FALSE(QX7391_INFO_MEMORY_BLOCK_MSG::Decode(bytes.data(), 133, &block));
  EXPECT_FALSE(QX7391_INFO_MEMORY_BLOCK_MSG::Decode(nullptr, 200, &block));
  EXPECT_FALSE(QX7391_INFO_MEMORY_BLOCK_MSG::Decode(bytes.data(), 200, nullptr));
  EXPECT_EQ(block.page, 9);
  EXPECT_EQ(block.data[0], 0);
  QX7391_DOWNLOAD_STATUS_DATA status;
  EXPECT_FALSE(QX7391_DOWNLOAD_STATUS_MSG::Decode(bytes.data(), 6, &status));
  EXPECT_EQ(status.flags, 0);

  const QX7391_REQUEST_MEMORY_BLOCK_MSG request(3, 0, 1, 0, 2, 1);
  const QX7391_INFO_MEMORY_BLOCK_MSG info(3, 0, 1, 0, bytes.data(), 0, 0, 0, 0);
  struct Case {
    const USER_DATA* message;
    unsigned int size;
  };
  for (Case c : {Case{&request, 7}, Case{&info, 137}}) {
    std::vector<uint8_t> buffer(c.size, 0xCD);
    unsigned int length = 99;
    EXPECT_FALSE(c.message->Encode(buffer.data(), c.size, &length));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(buffer, std::vector<uint8_t>(c.size, 0xCD));
  }
  // The status is never sent.
  std::unique_ptr<USER_DATA> statusMessage = std::make_unique<QX7391_DOWNLOAD_STATUS_MSG>();
  unsigned int length = 99;
  EXPECT_FALSE(statusMessage->Encode(bytes.data(), 200, &length));
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(bytes[0], 0x77);
}

}  // namespace
