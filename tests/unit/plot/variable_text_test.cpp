#include "plot/variable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Blind replacements: letters inside function names change too, and converting back restores
// them.
TEST(Conversioni, TheVariableIsReplacedCharacterByCharacter)
{
    struct Case {
        const char* x;
        const char* polare;
        const char* para;
    };
    for (auto [x, polare, para] : {Case{"max(x,1)", "ma\xE9(\xE9,1)", "mak(k,1)"},
                                   {"exp(x)*x", "e\xE9p(\xE9)*\xE9", "ekp(k)*k"},
                                   {"y+2", "y+2", "y+2"},
                                   {"", "", ""}}) {
        EXPECT_EQ(Math::Trasforma_stringa_in_polare(x), polare) << x;
        EXPECT_EQ(Math::Trasforma_stringa_in_2d(polare), x) << x;
        EXPECT_EQ(Math::Trasforma_stringa_in_para(x), para) << x;
        EXPECT_EQ(Math::Trasforma_stringa_in_2d_da_para(para), x) << x;
    }
    // Only the lower-case k and the angle go back; an upper-case X goes forward too.
    EXPECT_EQ(Math::Trasforma_stringa_in_2d_da_para("K+k"), "K+x");
    EXPECT_EQ(Math::Trasforma_stringa_in_para("X+x"), "k+k");
    EXPECT_EQ(Math::Trasforma_stringa_in_2d("X+\xE9"), "X+x");
}

TEST(Conversioni, AResultHoldsAtMostAFunctionText)
{
    const std::string lungo(300, 'x');
    EXPECT_EQ(Math::Trasforma_stringa_in_para(lungo), std::string(255, 'k'));
    EXPECT_EQ(Math::Trasforma_stringa_in_2d(std::string(300, '\xE9')), std::string(255, 'x'));
}

}  // namespace
