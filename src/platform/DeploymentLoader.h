#pragma once
// Reads the deployment settings: first the ones built into the program, then the keys that a
// --config file sets, then --web-space. What goes wrong comes back as one line naming the file, the
// key or the value at fault, for main to print before it exits.

#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

#include "app/Deployment.h"

namespace platform {

// Either argument may be absent; the built-in settings are read in any case.
std::variant<app::Deployment, QString> loadDeployment(const std::optional<QString>& configFile,
                                                      const std::optional<QString>& webSpace);

// The web space that ships with the program, given the folder the program runs from: beside it in a
// build, or under share/zelk2 in an installed tree. The address ends with '/'.
QUrl defaultWebSpace(const QString& programDir);

}  // namespace platform
