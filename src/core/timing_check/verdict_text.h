#pragma once

// The timing check's verdict and histogram in the operator's words, for the window and the tool.

#include <string>
#include <vector>

#include "core/timing_check/lateness.h"
#include "core/timing_check/timing_check.h"

namespace quellar::timing_check {

// The figures and what they mean, line by line, each line ending in "\n": the upload, the
// generator's intervals and its highest rate held, the priority in force, and what would help.
std::string verdictText(const CheckResult& result);

// The histogram as text, one line per bucket, the bars' lengths logarithmic in the counts.
std::string histogramText(const std::vector<LatenessBucket>& buckets);

// "< 1 µs", "5 µs – 10 µs", "≥ 10 ms".
std::string bucketText(const LatenessBucket& bucket);

}  // namespace quellar::timing_check
