#pragma once
// The catalogue fixture with the windows' commands going through the program's own command
// routine, recorded as the fixture records them.
#include <cstdint>
#include <string_view>

#include "../windows/fixture.h"
#include "app/kalvera.h"

inline void deliver_to_program(std::string_view command, uint16_t window)
{
    program.commands.emplace_back(command, window);
    Kalvera::Bingo_Bongo2(command, window);
}
