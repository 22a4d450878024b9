// The one-number result that the path summaries and mesh-mean print.
#pragma once

// Prints `value` on standard output with six digits after the point. A mean
// over nothing (0 divided by 0) prints "nan": the sign that the processor
// gives such a value carries no meaning and is not shown.
void PrintResult(double value);
