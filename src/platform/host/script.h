#pragma once
// The script language of kalvera-script: one action a line, `#` comments, screen pixels of the
// 640x480 screen.
//
//   move X Y            down X Y [right]     up               click X Y [right]
//   drag X1 Y1 X2 Y2    key NAME             type TEXT        wait MS
//   snap FILE.png       log FILE             expect-pixel X Y COLOUR
//   expect-active N     expect-open N        expect-closed N  expect-text N FIELD TEXT
//   open N
//
// A `#` that begins a word starts a comment. TEXT runs to the end of the line (or the comment);
// in double quotes it is taken as it stands, `#` and blanks included. Scripts are UTF-8; texts
// become code page 437.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::script {

enum class Op {
    Move,
    Down,
    Up,
    Click,
    Drag,
    Key,
    Type,
    Wait,
    Snap,
    Log,
    ExpectPixel,
    ExpectActive,
    ExpectOpen,
    ExpectClosed,
    ExpectText,
    Open
};

struct Line {
    int number = 0;  // 1-based line of the script
    Op op = Op::Move;
    int args[4] = {};  // coordinates, colour, milliseconds, window and field numbers
    bool right = false;
    std::vector<uint16_t> keys;  // key: one code; type: one a character
    std::string text;            // snap/log: the file; expect-text: the expected text (cp437)
    std::string source;          // the line as written, for messages
};

struct Parsed {
    std::vector<Line> lines;
    // The first line that could not be read: its number (0 when all were read) and why.
    int error_line = 0;
    std::string error;
    bool ok() const { return error_line == 0; }
};

Parsed parse(std::string_view script);

// A line (or a piece of one) as a message may repeat it: control characters and NUL written as
// escapes (\0, \x1B), and no more than its first max bytes (then "...").
std::string readable(std::string_view text, std::size_t max = 200);

}  // namespace platform::script
