#include "rtl/pascal.h"

#include <cmath>

namespace rtl {

int64_t Round(double x) { return static_cast<int64_t>(std::round(x)); }

int64_t Trunc(double x) { return static_cast<int64_t>(std::trunc(x)); }

double Frac(double x) { return x - std::trunc(x); }

}  // namespace rtl
