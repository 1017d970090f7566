#pragma once
// The program itself, run on whichever host the executable made.
#include "platform/host/host.h"

// Runs the program on `host` (installing it as the current host) and answers its exit code.
int run_program(platform::Host& host);
