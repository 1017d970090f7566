// Point picking in windows 17 and 18 on the whole catalogue, the mouse moved by the test's host.
#include "../windows/fixture.h"
#include "app/kalvera.h"
#include "gui/stemouse.h"
#include "plot/lines.h"

namespace {

using Kalvera::app;
using Math::plot;

// Window 17 (and 18) at 100, 100 .. 550, 385: the picking area strictly inside 105, 130 .. 496,
// 329; x = 0 at column 301, y = 0 at row 230, 389 / 8 columns and 197 / 8 rows a unit.
class Scelta_Punto : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        app = {};
        SteMouse::Aggancia_Mouse();
    }
    void mostra(uint16_t finestra, const char* testo)
    {
        std::string message;
        plot.Funzione[1].F = testo;
        plot.Fun[1] = Parse::ParseExpr(testo, message);
        (finestra == 17 ? plot.Funzione[1].Tangente : plot.Funzione[1].Secante) = true;
        GraphWin::WinA(finestra);
    }
    // The left button pressed at (x, y), where the main loop hands the click over.
    static void premi(int x, int y)
    {
        mouse::host_motion(x, y);
        mouse::host_button(0, true);
        SteMouse::Prendi_Pressioni();
        app.M_X = uint16_t(x), app.M_Y = uint16_t(y), app.Tasto = 1;
    }
    void poi(std::function<void()> azione) { host.actions.push_back(std::move(azione)); }
    // The pick, with a close request after the actions given: should the pick outlast them, it
    // ends rather than the test.
    bool scegli()
    {
        poi([this] { host.request_close(); });
        return Kalvera::Alternativ();
    }
    static bool forma(int n) { return mouse::driver.shape == mouse::kShapes[std::size_t(n)]; }
};

TEST_F(Scelta_Punto, TheClickIsTheToolkitsOutsideTheGraphOrWithoutACurve)
{
    struct Case {
        uint16_t finestra;
        const char* testo;
        int x, y;
    };
    for (auto [finestra, testo, x, y] : {Case{17, "", 300, 250},  // no function shown
                                         {17, "x", 105, 250},     // the area's own edge
                                         {18, "x", 300, 329},     // below the picking area
                                         {2, "x", 300, 250}}) {   // not a picking window
        plot.Funzione[1] = {};
        if (*testo)
            mostra(finestra, testo);
        else
            GraphWin::WinA(finestra);
        premi(x, y);
        EXPECT_FALSE(Kalvera::Alternativ()) << finestra << " " << testo << " " << x << ", " << y;
    }
    // Window 4 let equal bounds through: no units per pixel, no curve to follow.
    mostra(17, "x");
    plot.UmisY = 0;
    premi(300, 250);
    EXPECT_FALSE(Kalvera::Alternativ());
}

TEST_F(Scelta_Punto, ThePointerJumpsOntoTheCurveAndAClickTakesThePoint)
{
    mostra(17, "x*x");
    premi(350, 250);
    int saltato_x = -1, saltato_y = -1;
    bool freccia_su = false;
    poi([] { mouse::host_button(0, false); });
    poi([&] {
        saltato_x = mouse::driver.x, saltato_y = mouse::driver.y;
        freccia_su = forma(2);
        mouse::host_button(0, true);
    });
    poi([] { mouse::host_button(0, false); });
    EXPECT_TRUE(scegli());
    EXPECT_FALSE(host.close_requested());
    EXPECT_EQ(saltato_x, 350);
    EXPECT_EQ(saltato_y, 205);  // x = 1.0077, where x * x is 1.0155
    EXPECT_TRUE(freccia_su);
    EXPECT_TRUE(forma(1));
    EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(17, 16), "1.0077");
    EXPECT_DOUBLE_EQ(plot.Xt, 1.0077);
    EXPECT_EQ(plot.Funz_Tangente.substr(0, 8), "Y=2.015*");
}

TEST_F(Scelta_Punto, AClosedWindowEndsThePickAsARightClickAndIsServedAfterIt)
{
    mostra(18, "x");
    premi(300, 250);
    poi([] { mouse::host_button(0, false); });
    poi([this] { host.request_close(); });
    EXPECT_TRUE(Kalvera::Alternativ());
    EXPECT_TRUE(host.close_requested());
    EXPECT_EQ(plot.Xs1, Math::BigValue);
    EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(18, 16), "");
    EXPECT_TRUE(forma(1));
}

TEST_F(Scelta_Punto, TheSecondSecantPointMustDifferFromTheFirst)
{
    mostra(18, "x*x");
    premi(350, 250);
    auto clic = [this] {
        poi([] { mouse::host_button(0, true); });
        poi([] { mouse::host_button(0, false); });
    };
    poi([] { mouse::host_button(0, false); });
    clic();  // the first point
    clic();  // the same x: the pick goes on
    poi([] { mouse::host_motion(380, 250); });
    clic();
    EXPECT_TRUE(scegli());
    EXPECT_FALSE(host.close_requested());
    EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(18, 16), "1.0077");
    EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(18, 17), "1.6247");
    // The secant keeps the exact values the picks found.
    EXPECT_DOUBLE_EQ(plot.Xs1, (350 - 301) * 8.0 / 389);
    EXPECT_DOUBLE_EQ(plot.Xs2, (380 - 301) * 8.0 / 389);
    EXPECT_FALSE(plot.Funz_Secante.empty());
}

}  // namespace
