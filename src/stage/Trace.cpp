#include "stage/services/Trace.h"

namespace stage {

// Warnings and above only: the trace's debug lines stay silent until the logging rules turn them on.
Q_LOGGING_CATEGORY(trace, "zelk2.trace", QtWarningMsg)

}  // namespace stage
