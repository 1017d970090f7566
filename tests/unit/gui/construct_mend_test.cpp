// Hot-key letters of captions that end with an underscore.
#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;

TEST(Lettera_Hot_Key, ACaptionEndingWithAnUnderscoreHasNone)
{
    struct Case {
        const char* name;
        char want;
    };
    for (auto [name, want] : {Case{"A_b_", 0}, {"_x_", 0}, {"A_b", 'B'}, {"A_b_c", 'B'}})
        EXPECT_EQ(Lettera_Hot_Key(name), want) << name;
}

}  // namespace
}  // namespace gui_test
