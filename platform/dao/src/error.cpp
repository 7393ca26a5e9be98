#include <prolarch/dao/error.h>

#include <utility>

namespace prolarch::dao {

DaoError::DaoError(int32_t number, const std::string& description, std::string rule)
    : std::runtime_error(description), number_(number), rule_(std::move(rule)) {}

}  // namespace prolarch::dao
