#include "windows/dos_shell.h"

#include <string>

#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "platform/dos/dos.h"
#include "platform/textscreen/textscreen.h"
#include "windows/salvaschermo.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

// Run as "x-terminal-emulator -e SHELL" when the program has no terminal of its own.
constexpr const char* kEmulatore = "x-terminal-emulator";

void Intestazione()
{
    using namespace textscreen;
    TextBackground(LightBlue);
    TextColor(Yellow);
    Write(centred_line("Kalvera v." KALVERA_VERSION));
    WriteLn();
    WriteLn();
    TextBackground(Black);
    TextColor(White);
    Write("Kalvera ");
    TextColor(LightGray);
    Write("shelling to DOS... Don't load any TSR program!");
    WriteLn();
    WriteLn();
    Write("Type ");
    TextColor(White);
    Write("EXIT ");
    TextColor(LightGray);
    Write("to return to application");
    WriteLn();
    WriteLn();
    WriteLn();
    // The shell writes in the terminal's own colours.
    NormVideo();
}

}  // namespace

void DosShell()
{
    // A terminal the program does not hold in the foreground counts as none: the shell would
    // stop at its first read and the program wait for it for ever.
    const bool terminale = dos::foreground_terminal();
    const std::string emulatore = terminale ? std::string() : dos::find_on_path(kEmulatore);
    if (!terminale && emulatore.empty()) {
        Segnala_Errore("Cannot shell to Dos without a terminal");
        return;
    }
    const int modo = bgi::GetGraphMode();
    textscreen::TextMode(textscreen::CO80);
    dos::ShellResult esito;
    if (terminale) {
        Intestazione();
        esito = dos::run_command_shell();
    } else {
        esito = dos::run_program(emulatore, {"-e", dos::command_shell()});
    }
    bgi::SetGraphMode(modo);
    GraphWin::Ripristina_Schermo();
    Bingo_Bongo_Salva("init_ss");
    if (!esito.started) Segnala_Errore("Unable to start the command shell");
}

}  // namespace Scelta
