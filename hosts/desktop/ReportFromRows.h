#pragma once
// `--report-from CSV... --report DIR`: the balance report of rows already played - one
// run's attempts.csv, the shards of one run (in order), or the files of several
// variants, which the page then compares (BalanceReport.h). The run behind each file
// is read from the schema.json beside it; the page is the one the run wrote, less its
// wall time. DIR gets the merged attempts.csv and its schema.json too.
//
// Exit code 0, or 1 with one line naming the file that could not be read (a missing
// file, a line that is no row) or the report that could not be written.
#include <string>

#include "hosts/desktop/RunOptions.h"

namespace desktop {

int runReportFromRows(const std::string& program, const RunOptions& options);

}  // namespace desktop
