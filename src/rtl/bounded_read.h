#pragma once
// Reading one of the program's data files whole, without trusting what is on the disk: every
// format has a largest size, and no more than that is ever read into memory.
//
//   const rtl::BoundedRead f = rtl::read_file_bounded(path, kLargest);
//   if (f.error != rtl::IoError::None) ...  // could not be read: report f.error
//   if (f.longer) ...                       // holds more than kLargest bytes: not of the format
//   use(f.bytes);                           // the file's first min(size, kLargest) bytes
//
// The path is opened without blocking and must name a regular file: a FIFO, a device (such as
// /dev/zero) or a directory fails at once with AccessDenied, before anything is read. At most
// limit + 1 bytes are read, the extra byte only to tell whether the file is longer, so a huge or
// sparse file costs no more than a file of the format's own size. Nothing throws; nothing stays
// open.
//
// A reader that takes its bytes at offsets from a file it keeps open (the help file) opens it
// with open_regular_file, the same open and the same checks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/record_file.h"

namespace rtl {

struct BoundedRead {
    IoError error = IoError::None;  // None, or why the file could not be opened or read
    std::vector<uint8_t> bytes;     // at most `limit` bytes from the start of the file
    bool longer = false;            // the file holds more than `limit` bytes
};

BoundedRead read_file_bounded(std::string_view path, std::size_t limit);

struct RegularFile {
    IoError error = IoError::None;  // None, or why it could not be opened
    FileDescriptor fd;              // open for reading when error is None
    uint64_t size = 0;              // its size when it was opened
};

// Opens a regular file for reading. The path is looked at before it is opened, so that no device
// is ever opened (opening one may act), and opened without blocking, in case the name has been
// swapped for a FIFO since the look. A FIFO, a device or a directory is AccessDenied; an empty
// name, or one holding a NUL, names no file.
RegularFile open_regular_file(std::string_view path);

}  // namespace rtl
