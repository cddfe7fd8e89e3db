/*
 * Rebuilds a balance report from CSV files played earlier. Rows from the files are joined in
 * command-line order, while the schema.json beside each file supplies the run's settings and its
 * tuning changes. The merged CSV, a schema and the report page then go to the report folder.
 * Nothing is written until every row has parsed.
 */
#include "hosts/desktop/ReportFromRows.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/AtomicFile.h"
#include "hosts/desktop/balance/BalanceReport.h"
#include "hosts/desktop/balance/BalanceRow.h"
#include "hosts/desktop/balance/BalanceSchema.h"

namespace desktop {
namespace {

// Reads in binary, so the bytes arrive unchanged. False leaves `text` as it was when the file
// cannot be opened.
bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream read;
    read << in.rdbuf();
    text = read.str();
    return !in.bad();
}

}  // namespace

int runReportFromRows(const std::string& program, const RunOptions& options) {
    const auto fail = [&](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
        return 1;
    };
    std::vector<BalanceRow> rows;
    std::optional<BalanceRun> firstRun;
    ReportSettings settings;
    for (const std::string& file : options.reportFrom) {
        std::string text;
        if (!readText(file, text)) return fail("cannot read " + file);
        std::istringstream lines(text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            // The header is skipped only as a file's first line. Blank lines are skipped too but
            // still counted, so the number in an error message matches the file.
            if (line.empty() || (number == 1 && line.rfind("skill_ms,", 0) == 0)) continue;
            const auto row = balance_csv::parse(line);
            if (!row) return fail(file + ":" + std::to_string(number) + ": not a row of a balance run");
            rows.push_back(*row);
        }
        std::string schema;
        const std::string schemaPath = (std::filesystem::path(file).parent_path() / "schema.json").string();
        // The schema is optional: without a readable one the rows still count, and the settings
        // keep their defaults.
        if (readText(schemaPath, schema)) {
            if (const auto run = balance_schema::parse(schema)) {
                if (!firstRun) firstRun = run;
                // Keyed by tuning id, so shards of one variant share an entry and only different
                // tunings add up.
                settings.tunings[run->tuningId] = run->tuningChanges;
            }
        }
    }
    if (rows.empty()) return fail("no rows in " + options.reportFrom.front());
    if (firstRun) {
        // The next line replaces all the settings, so the tunings gathered from every file are set
        // aside and put back.
        const auto tunings = settings.tunings;
        settings = reportSettingsOf(*firstRun);
        settings.tunings = tunings;
        settings.shard.clear();  // the shards together are the whole run
    }
    settings.playedHere = false;

    std::error_code error;
    std::filesystem::create_directories(options.reportFolder, error);
    if (error || !std::filesystem::is_directory(options.reportFolder)) {
        return fail("cannot make the report folder " + options.reportFolder);
    }
    std::string csv = balance_csv::header();
    for (const BalanceRow& row : rows) csv += balance_csv::line(row);
    BalanceRun run = firstRun.value_or(BalanceRun{});
    run.shard.clear();
    // With two or more tunings no single set of changes describes the merged rows.
    if (settings.tunings.size() > 1) {
        run.tuningId = "several";
        run.tuningChanges.clear();
    }
    const std::string csvPath =
        std::filesystem::absolute(std::filesystem::path(options.reportFolder) / "attempts.csv").string();
    std::string reportError;
    // Stops at the first step that fails. A failed CSV write leaves reportError empty, which is
    // why the message checks for that.
    if (!engine::writeFileAtomically(csvPath, csv.data(), csv.size()) ||
        !balance_schema::writeBeside(options.reportFolder, run, reportError) ||
        !writeBalanceReport(options.reportFolder, rows, settings, reportError)) {
        return fail("the report in " + options.reportFolder + " could not be written" +
                    (reportError.empty() ? "" : ": " + reportError));
    }
    return 0;
}

}  // namespace desktop
