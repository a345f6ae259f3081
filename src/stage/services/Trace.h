#pragma once
// The debug trace: off by default, on with QT_LOGGING_RULES="zelk2.trace=true". Never shown to users.

#include <QLoggingCategory>

namespace stage {
Q_DECLARE_LOGGING_CATEGORY(trace)
}
