#include <prolarch/dao/error.h>

namespace prolarch::dao {

DaoError::DaoError(int32_t number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

}  // namespace prolarch::dao
