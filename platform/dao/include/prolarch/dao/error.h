#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace prolarch::dao {

// The engine's error numbers that callers test and show. Every failure of this layer carries one.
namespace jet {
inline constexpr int32_t kOutOfMemory = 7;
inline constexpr int32_t kInvalidUseOfNull = 94;   // a Null read as a number, text or truth value
inline constexpr int32_t kInvalidArgument = 3001;
inline constexpr int32_t kTableExists = 3010;
inline constexpr int32_t kUpdateWithoutEdit = 3020;
inline constexpr int32_t kNoCurrentRecord = 3021;
inline constexpr int32_t kDuplicateKey = 3022;
inline constexpr int32_t kFileNotFound = 3024;
inline constexpr int32_t kDiskFull = 3026;
inline constexpr int32_t kReadOnly = 3027;
inline constexpr int32_t kNoPermission = 3033;     // a statement or object that a connection may not use
inline constexpr int32_t kTransactionState = 3034; // commit or rollback without a transaction
inline constexpr int32_t kDiskError = 3043;
inline constexpr int32_t kDatabaseCorrupt = 3049;  // a damaged file
inline constexpr int32_t kInvalidPath = 3044;
inline constexpr int32_t kIndexNull = 3058;
inline constexpr int32_t kTooFewParameters = 3061;  // also: a parameter left unbound
inline constexpr int32_t kCannotExecuteSelect = 3065;
inline constexpr int32_t kSyntaxError = 3075;
inline constexpr int32_t kObjectNotFound = 3078;   // no such table or query
inline constexpr int32_t kCharactersAfterEnd = 3142;
inline constexpr int32_t kInvalidBookmark = 3159;
inline constexpr int32_t kTextTooLong = 3163;
inline constexpr int32_t kFieldNotUpdatable = 3164;
inline constexpr int32_t kRecordDeleted = 3167;
inline constexpr int32_t kDataChanged = 3197;    // the file was changed or replaced under this program
inline constexpr int32_t kRelatedRecordRequired = 3201;
inline constexpr int32_t kDatabaseExists = 3204;
inline constexpr int32_t kOperationNotSupported = 3251;
inline constexpr int32_t kRecordLocked = 3260;     // a write found the file locked
inline constexpr int32_t kTableLocked = 3262;      // the file is in use by another connection
inline constexpr int32_t kItemNotFound = 3265;
inline constexpr int32_t kRequiredValueMissing = 3314;
inline constexpr int32_t kZeroLengthNotAllowed = 3315;
inline constexpr int32_t kValidationRule = 3316;
inline constexpr int32_t kNotADatabase = 3343;
inline constexpr int32_t kNumericOverflow = 3349;
inline constexpr int32_t kObjectClosed = 3420;
inline constexpr int32_t kTypeConversion = 3421;
}  // namespace jet

// A failure of the database layer: the engine's error number and a description. It stays inside
// one library; every library boundary turns it into a result code.
class DaoError : public std::runtime_error {
public:
  DaoError(int32_t number, const std::string& description, std::string rule = {});
  int32_t Number() const noexcept { return number_; }
  const char* Description() const noexcept { return what(); }
  // The name of the rule of a column that refused a row (a CHECK rule); empty for any other failure.
  const std::string& Rule() const noexcept { return rule_; }

private:
  int32_t number_;
  std::string rule_;
};

}  // namespace prolarch::dao
