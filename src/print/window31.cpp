// Window 31, background printing.
#include "print/backprint.h"
#include "print/stampa.h"

namespace Stampa {

namespace {

GraphWin::Barra_Percentuale* Barra_31()
{
    return GraphWin::Limiti_Barra_Percentuale(31, 1, 0, 100);
}

// Yes goes on with the job (a read error stays until the user says no), no ends it.
void Chiedi_Riprova(std::string_view domanda)
{
    if (Chiedi(domanda) == 1)
        BackPrint::ResumePrinting();
    else
        BackPrint::StopBackPrinting();
}

void Aggiorna_31()
{
    switch (BackPrint::GetBackPrintingError()) {
        case BackPrint::BPE_PRINT_FINISHED:
            // The handler goes first, so that no further update reaches it for a closed window.
            GraphWin::RemoveWinFunction(Bingo_Bongo31);
            GraphWin::Close_Win(31);
            return;
        case BackPrint::BPE_PRINT_ERROR:
            Chiedi_Riprova("Error using peripheral. Retry?");
            return;
        case BackPrint::BPE_READING:
            Chiedi_Riprova("Disk access error. Retry?");
            return;
    }
    const Real p = BackPrint::GetBackPerc();
    // The bar moves only after a gain of more than 5 over the value last drawn: from 10, a reading
    // of 15 leaves it alone and 16 redraws it.
    if (p > st.Percentuale_31 + 5) {
        GraphWin::Varia_Percentuale(Barra_31(), p);
        st.Percentuale_31 = p;
    }
}

}  // namespace

void Bingo_Bongo31(std::string_view command)
{
    // A call that arrives while an earlier one is still running, such as during an open question,
    // returns at once; otherwise it could ask again.
    if (st.In_Corso_31) return;
    st.In_Corso_31 = true;
    if (command == "3101") GraphWin::RemoveWinFunction(Bingo_Bongo31);
    if (command == "stopback" && Chiedi("Stop background printing?") == 1)
        BackPrint::StopBackPrinting();
    if (command == "backprint") {
        // This resets the threshold too: a value near 100 left by an earlier job would hold the
        // bar still.
        st.Percentuale_31 = BackPrint::GetBackPerc();
        GraphWin::Varia_Percentuale(Barra_31(), st.Percentuale_31);
    }
    if (command == "update") Aggiorna_31();
    st.In_Corso_31 = false;
}

void Segui_Stampa_In_Background()
{
    // Following another job must not register the handler twice.
    if (!GraphWin::HasWinFunction(Bingo_Bongo31)) GraphWin::AddWinFunction(Bingo_Bongo31, "update");
}

}  // namespace Stampa
