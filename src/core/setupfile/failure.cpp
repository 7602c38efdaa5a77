#include "setupfile/failure.h"

namespace quellar::setupfile {

std::string fileErrorMessage(FailureCode code) {
    return std::string(kFileErrorPrefix) + std::to_string(static_cast<int>(code));
}

}  // namespace quellar::setupfile
