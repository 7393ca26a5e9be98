#include <prolarch/utility/utility.h>

// Out of line so that the class's virtual table lives in the library.
UTILITY::~UTILITY() = default;
