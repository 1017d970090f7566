#pragma once
// The print job's tests drive window 29 as a user does: its radio groups, its fields and
// "Pr_inting test", with the printing module's hooks recorded.
#include "../windows/fixture.h"
#include "platform/dos/dos.h"
#include "print/backprint.h"
#include "print/config.h"
#include "support.h"

namespace printtest {

using Math::plot;
using Stampa::st;

class Job : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        lpt::lpt_state = {};
        install_hooks(dir.path().string() + "/");
        st.Segnala_Errore = Scelta::Segnala_Errore;
        Scelta::Registra_Gestore(29, Stampa::Bingo_Bongo29);
        Scelta::Registra_Gestore(30, Stampa::Bingo_Bongo30);
        Stampa::CaricaConfigurazione();
        BackPrint::bp.StopBackPrinting();
        GraphWin::WinA(29);
    }
    void TearDown() override
    {
        BackPrint::bp.StopBackPrinting();
        lpt::lpt_state = {};
        dos::sys.memory_budget = dos::State{}.memory_budget;
        Catalogue::TearDown();
    }

    // Chooses option n of radio group g of window 29 as a click would.
    static void choose(uint16_t g, uint8_t n)
    {
        static const char* const commands[8] = {"",       "modello",  "linefeed", "dimensione",
                                                "orient", "modalita", "porta",    "res"};
        GraphWin::Modifica_Scelta_Esclusiva(29, g, n);
        Scelta::Bingo_Bongo_Generale(commands[g], 29);
    }
    static void type_field(uint16_t n, std::string_view text)
    {
        GraphWin::Modifica_Lettore(29, n, text);
        Scelta::Bingo_Bongo_Generale("29" + std::to_string(n), 29);
    }
    // Model and resolution, and the file to print into.
    static void to_file(uint8_t model, uint8_t res, const std::string& file)
    {
        choose(1, model);
        choose(7, res);
        choose(5, 3);
        type_field(12, file);
    }
    // "Pr_inting test", answered as the test says.
    static void print_test(std::initializer_list<int16_t> answers)
    {
        hooks.answers = answers;
        Scelta::Bingo_Bongo_Generale("teststampa", 29);
    }
    // The test page as the rasteriser makes it for a model on a paper size.
    static Page rasterised(int16_t rx, int16_t ry, int16_t ydiv, uint16_t buffer, GPrint::Real w,
                           GPrint::Real h, bool landscape = false)
    {
        MemoryChannel channel;
        PageCapture capture(channel, rx, ry, ydiv, buffer);
        GPrint::TDrawer d(capture, 32768, w, h, landscape);
        Stampa::Pagina_Di_Prova(d);
        EXPECT_TRUE(d.DoPrinting());
        return capture.page;
    }
    static void expect_same(const Page& got, const Page& want, const std::string& what)
    {
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width; ++x)
                if (got.at(x, y) != want.at(x, y)) {
                    ADD_FAILURE() << what << ": dot " << x << "," << y;
                    return;
                }
    }

    TempDir dir;
};

}  // namespace printtest
