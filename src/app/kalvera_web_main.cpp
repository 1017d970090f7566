// kalvera in a web page (the browser build): the data files read from the page's package, the
// program's folder in the browser's storage, the page's events to the web host.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/program.h"
#include "platform/textscreen/textscreen.h"
#include "platform/web_host/browser_page.h"

int main()
{
    // A page inherits no file mask, and Emscripten's own masks every permission away: files
    // made with the usual mode would be unreadable.
    ::umask(022);
    // The program's folder is its current folder too: the function-set files are kept there.
    // The page reads its content back from the storage meanwhile (WebHost::wait_for_files).
    if (::chdir(platform::kProgramDir) != 0) std::perror("kalvera: chdir");
    // The text screen is a plain text block: no terminal colours.
    textscreen::screen.colours = false;
    platform::BrowserPage page;
    platform::WebHost host(page);
    platform::connect_page(host);
    const int status = run_program(host);
    platform::page_program_ended(status);
    return status;
}
