#pragma once
// DosShell ("13" from any window): the command processor on the terminal the program was
// started from, with the window hidden meanwhile; without a terminal, in a terminal emulator.
namespace Scelta {

void DosShell();

}  // namespace Scelta
