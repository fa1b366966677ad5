/*
 * Gives the abstract Platform interface its virtual destructor, defined out of line.
 */
#include "platform/platform.h"

namespace tessel::platform {

Platform::~Platform() = default;

}  // namespace tessel::platform
