/*
 * Handles the Qt events already queued, repaints among them, before returning.
 */
#include "bench/unattended_platform.h"

#include <QCoreApplication>

namespace tessel::bench {

void UnattendedPlatform::processPendingEvents() { QCoreApplication::processEvents(); }

}  // namespace tessel::bench
