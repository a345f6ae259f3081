#pragma once
// How long the process took from its start to its first painted frame, for measuring start-up from
// outside: with the logging rule "zelk2.startup.info=true" the first call prints one line to the log.

namespace platform {

// Milliseconds since the kernel started this process (so the dynamic loading of the libraries counts),
// or a negative number where the system does not tell.
double msSinceProcessStart();

// Call at the end of every paint; only the first call of the process logs.
void noteFramePainted();

}  // namespace platform
