/*
 * Turns the rows of a balance run into three PNG charts and a Markdown page that shows them.
 * writeBalanceReport() has the rows condensed into one SkillFigures per table row, sorts and
 * letters them when more than one tuning is present, then hands the same list to the chart
 * functions and to markdown(). Since all of these walk the list in its given order, the sorting
 * has to come first. The small helpers for percentages, numbers, labels and colours are shared, so
 * a skill keeps its aim colour from chart to chart.
 */
#include "hosts/desktop/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/files/AtomicFile.h"
#include "hosts/desktop/balance/BalanceStats.h"
#include "hosts/desktop/balance/ChartPicture.h"

namespace {

using balance_stats::kCauses;
using balance_stats::kDisciplines;
using balance_stats::SkillFigures;
using engine::Color4B;
using Align = ChartPicture::Align;

const Color4B kPaper{255, 255, 255, 255};
const Color4B kInk{40, 40, 48, 255};
const Color4B kFaint{120, 120, 130, 255};
const Color4B kGrid{225, 225, 232, 255};
const Color4B kSafe{52, 120, 200, 255};
const Color4B kStrip{232, 120, 36, 255};
// Indexed by position in kDisciplines, as is kDisciplineTitles below; a discipline added or moved
// there needs the same change in both arrays, or bars and names go wrong.
const Color4B kDisciplineColours[] = {
    {224, 82, 70, 255}, {245, 170, 40, 255}, {46, 160, 100, 255}, {70, 110, 220, 255}};
// Follows the order of kCauses, together with kCauseTitles; the drawing loops run to
// kCauses.size(), so a shorter array here would be read past its end.
const Color4B kCauseColours[] = {{224, 82, 70, 255},  {150, 60, 140, 255}, {245, 170, 40, 255}, {120, 80, 40, 255},
                                 {70, 110, 220, 255}, {60, 190, 210, 255}, {46, 160, 100, 255}, {190, 190, 200, 255}};
const char* const kDisciplineTitles[] = {"running", "hurdles", "javelin throw", "long jump"};
const char* const kCauseTitles[] = {"missed mark",    "tap on bare track",  "hurdle hit",    "build-up held too long",
                                    "build-up empty", "pressed over a gap", "take-off foul", "still running"};

constexpr float kLabelWidth = 190;
constexpr float kMargin = 24;

Color4B aimColour(const SkillFigures& s) { return s.aimAtStrip ? kStrip : kSafe; }

std::string percent(int part, int whole) {
    char text[16];
    // A whole of 0 gives "0%" instead of a division by zero. Multiplying by 100.0 first makes the
    // division a floating-point one: 1 of 3 gives "33%".
    std::snprintf(text, sizeof text, "%.0f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

std::string number(double value, int decimals = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Score axis: log-like, so the first points and the thousands both show.
struct ScoreAxis {
    double top;
    float left, width;
    float at(double score) const {
        // The 1 added to both logarithms puts a score of 0 exactly at the left edge, and negative
        // scores are clamped there too. With a top of 1000, a score of 30 gives 1.491 / 3.000,
        // about the middle of the axis. The top must be above 0, or the divisor would be zero.
        return left + width * static_cast<float>(std::log10(1 + std::max(0.0, score)) / std::log10(1 + top));
    }
};

// The smallest 1, 3 or 10 times a power of ten at or above `value`.
double niceTop(double value) {
    // Each round tries the power and then three times it, so 250 passes 1, 3, 10, 30 and 100 and
    // stops at 300, while 450 goes on to 1000. Values below 1 give 1.
    for (double power = 1;; power *= 10) {
        if (power >= value) return power;
        if (3 * power >= value) return 3 * power;
    }
}

void title(ChartPicture& picture, const std::string& text, const std::string& note) {
    picture.text(text, kMargin, 24, 20, Align::Left, kInk, true);
    picture.text(note, kMargin, 48, 13, Align::Left, kFaint);
}

// A square of colour and what it stands for, centred on y.
void key(ChartPicture& picture, float x, float y, Color4B colour, const std::string& text, float size = 13) {
    picture.rect(x, y - 6, 12, 12, colour);
    picture.text(text, x + 18, y, size, Align::Left, kInk);
}

void skillLabel(ChartPicture& picture, const SkillFigures& s, float y) {
    key(picture, kMargin, y, aimColour(s), s.label(), 14);
}

bool drawScores(const std::vector<SkillFigures>& skills, const std::string& path) {
    constexpr float kRow = 34, kTop = 76, kAxis = 46;
    // The picture grows by one row per skill, so the title and the axis keep their room however
    // long the list is.
    const int height = static_cast<int>(kTop + kRow * skills.size() + kAxis);
    ChartPicture picture(960, height, kPaper);
    title(picture, "Score of an attempt",
          "box: middle half of the attempts, whiskers: 10th to 90th percentile, bar: median, dot: best");
    // Starting from 10 keeps the axis at least 10 points long, even when every score is 0 or the
    // list is empty, and so keeps the divisor in ScoreAxis::at() above zero.
    double best = 10;
    for (const SkillFigures& s : skills) best = std::max(best, s.score.max);
    // The axis starts at 24 + 190 = 214 and is 960 - 48 - 190 - 50 = 672 wide, ending at 886. The
    // 50 taken off leaves room on the right for the median printed beside each row.
    const ScoreAxis axis{niceTop(best), kMargin + kLabelWidth, 960 - kMargin * 2 - kLabelWidth - 50};
    const float bottom = kTop + kRow * static_cast<float>(skills.size());
    // Ascending, so the loop can stop at the first tick beyond the top. The values follow the same
    // 1, 3, 10 steps as niceTop(), which puts a grid line on the right end of the axis for tops up
    // to 100000.
    for (double tick : {0.0, 1.0, 3.0, 10.0, 30.0, 100.0, 300.0, 1000.0, 3000.0, 10000.0, 30000.0, 100000.0}) {
        if (tick > axis.top) break;
        const float x = axis.at(tick);
        // The grid is drawn before the rows so that boxes and whiskers lie over it.
        picture.rect(x, kTop - 8, 1, bottom - kTop + 8, kGrid);
        picture.text(number(tick), x, bottom + 14, 12, Align::Centre, kFaint);
    }
    picture.text("points (scale grows slower above 10)", axis.left + axis.width / 2, bottom + 34, 12, Align::Centre,
                 kFaint);
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const SkillFigures& s = skills[i];
        const float y = kTop + kRow * (static_cast<float>(i) + 0.5f);
        skillLabel(picture, s, y);
        const Color4B colour = aimColour(s);
        // The marks are layered: the thin whisker first, then the box over it, then the median bar
        // and the dot in ink so they stay visible on the box's colour.
        picture.rect(axis.at(s.score.p10), y - 1, axis.at(s.score.p90) - axis.at(s.score.p10), 2, colour);
        // When the quartiles fall on the same or nearly the same point the box would vanish, so it
        // is at least 2 pixels wide.
        picture.rect(axis.at(s.score.p25), y - 9, std::max(2.0f, axis.at(s.score.p75) - axis.at(s.score.p25)), 18,
                     colour);
        picture.rect(axis.at(s.score.p50) - 1.5f, y - 12, 3, 24, kInk);
        picture.rect(axis.at(s.score.max) - 3, y - 3, 6, 6, kInk);
        picture.text(number(s.score.p50), axis.left + axis.width + 8, y, 13, Align::Left, kInk);
    }
    return picture.savePng(path);
}

bool drawDisciplines(const std::vector<SkillFigures>& skills, const std::string& path) {
    constexpr float kBar = 12, kTop = 96, kAxis = 40;
    // Four bars of 12 and a gap of 14 make a row 62 high. The 4 stands for the number of
    // disciplines, so it must grow with kDisciplines or the rows would overlap.
    constexpr float kRow = kBar * 4 + 14;
    const int height = static_cast<int>(kTop + kRow * skills.size() + kAxis);
    ChartPicture picture(960, height, kPaper);
    title(picture, "Attempts that reach each discipline",
          "share of each skill's attempts (an attempt opens with the first discipline without a best; once all four "
          "have one, with the last one played)");
    float legendX = kMargin;
    for (std::size_t d = 0; d < kDisciplines.size(); ++d) {
        key(picture, legendX, 74, kDisciplineColours[d], kDisciplineTitles[d]);
        legendX += 140;
    }
    const float left = kMargin + kLabelWidth, width = 960 - kMargin * 2 - kLabelWidth - 50;
    const float bottom = kTop + kRow * static_cast<float>(skills.size());
    for (int tick = 0; tick <= 100; tick += 25) {
        const float x = left + width * static_cast<float>(tick) / 100;
        picture.rect(x, kTop - 6, 1, bottom - kTop + 6, kGrid);
        picture.text(std::to_string(tick) + "%", x, bottom + 14, 12, Align::Centre, kFaint);
    }
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const SkillFigures& s = skills[i];
        const float rowTop = kTop + kRow * static_cast<float>(i) + 4;
        // Two bar heights down is the middle of the group of four bars, which lines the label up
        // with the whole group.
        skillLabel(picture, s, rowTop + kBar * 2);
        for (std::size_t d = 0; d < kDisciplines.size(); ++d) {
            // Both counts are cast before dividing, as an integer division would turn every share
            // below 1 into 0. A skill without attempts gets empty bars.
            const float share = s.attempts > 0 ? static_cast<float>(s.reached[d]) / static_cast<float>(s.attempts) : 0;
            const float y = rowTop + kBar * static_cast<float>(d);
            picture.rect(left, y, width * share, kBar - 2, kDisciplineColours[d]);
            picture.text(percent(s.reached[d], s.attempts), left + width * share + 6, y + kBar / 2 - 1, 10, Align::Left,
                         kFaint);
        }
    }
    return picture.savePng(path);
}

bool drawEndings(const std::vector<SkillFigures>& skills, const std::string& path) {
    constexpr float kRow = 30, kTop = 132, kBottom = 24;
    const int height = static_cast<int>(kTop + kRow * skills.size() + kBottom);
    ChartPicture picture(960, height, kPaper);
    title(picture, "What ends the attempts, discipline by discipline",
          "each bar: the share of the skill's attempts that ended in that discipline, split by cause");
    float legendX = kMargin;
    float legendY = 70;
    for (std::size_t c = 0; c < kCauses.size(); ++c) {
        // The legend wraps after four keys: four steps of 210 take 840 of the 960 pixels, and a
        // fifth would run off the picture.
        if (c == 4) {
            legendX = kMargin;
            legendY += 20;
        }
        key(picture, legendX, legendY, kCauseColours[c], kCauseTitles[c]);
        legendX += 210;
    }
    const float left = kMargin + kLabelWidth;
    // Each discipline gets an equal column: (960 - 24 - 214) / 4 = 180.5 pixels.
    const float cell = (960 - kMargin - left) / 4;
    for (std::size_t d = 0; d < kDisciplines.size(); ++d) {
        picture.text(kDisciplineTitles[d], left + cell * static_cast<float>(d), kTop - 14, 14, Align::Left, kInk, true);
        picture.rect(left + cell * static_cast<float>(d) - 4, kTop - 4, 1, kRow * static_cast<float>(skills.size()),
                     kGrid);
    }
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const SkillFigures& s = skills[i];
        const float y = kTop + kRow * (static_cast<float>(i) + 0.5f);
        skillLabel(picture, s, y);
        for (std::size_t d = 0; d < kDisciplines.size(); ++d) {
            float x = left + cell * static_cast<float>(d);
            int endedHere = 0;
            for (std::size_t c = 0; c < kCauses.size(); ++c) {
                const float share =
                    s.attempts > 0 ? static_cast<float>(s.ended[d][c]) / static_cast<float>(s.attempts) : 0;
                // A full 100% is cell - 46 = 134.5 pixels long, the same in every column, so bars
                // can be compared across disciplines. The 46 held back is room for the percentage
                // after the bar. A share of 0.5 is 67.25 pixels, and x then moves on by that much
                // so the next cause continues where this one ends.
                picture.rect(x, y - 8, (cell - 46) * share, 16, kCauseColours[c]);
                x += (cell - 46) * share;
                endedHere += s.ended[d][c];
            }
            if (endedHere > 0) picture.text(percent(endedHere, s.attempts), x + 4, y, 11, Align::Left, kFaint);
        }
    }
    return picture.savePng(path);
}

// The discipline and cause that end the most attempts of a skill.
std::string mostCommonEnding(const SkillFigures& s) {
    int best = 0;
    std::size_t bestD = 0, bestC = 0;
    for (std::size_t d = 0; d < kDisciplines.size(); ++d) {
        for (std::size_t c = 0; c < kCauses.size(); ++c) {
            // The strict comparison settles ties in favour of the earlier discipline, and within
            // it the earlier cause, so the same figures give the same text.
            if (s.ended[d][c] > best) {
                best = s.ended[d][c];
                bestD = d;
                bestC = c;
            }
        }
    }
    if (best == 0) return "-";
    return std::string(kCauseTitles[bestC]) + " in " + kDisciplineTitles[bestD] + " (" + percent(best, s.attempts) +
           ")";
}

std::string skillRow(const SkillFigures& s) {
    // The cells must stay in the order of the table header in markdown(). Indices 1 to 3 of
    // reached are hurdles, javelin and long jump, as in kDisciplineTitles; reachedAtLeast[4] fills
    // the "a second round" column.
    return "| " + s.label() + " | " + std::to_string(s.attempts) + " | " + number(s.score.p50) + " | " +
           number(s.score.p10) + "-" + number(s.score.p90) + " | " + number(s.score.max) + " | " +
           number(s.meanSeconds, 0) + " s | " + percent(s.reached[1], s.attempts) + " | " +
           percent(s.reached[2], s.attempts) + " | " + percent(s.reached[3], s.attempts) + " | " +
           percent(s.reachedAtLeast[4], s.attempts) + " | " + percent(s.stillRunning, s.attempts) + " | " +
           mostCommonEnding(s) + " |\n";
}

// A, B, ..., Z, AA, AB, ...: the name of the variant numbered `index` from 0.
std::string variantName(std::size_t index) {
    std::string name;
    // Counts in letters without a zero digit, hence the n - 1 before each division. The last
    // letter comes out first, so each one is inserted at the front. Index 25 has n = 26 and gives
    // Z, then n = 0 ends it; index 27 has n = 28 and gives B, then n = 1 gives A, making AB.
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// The tuning ids of the rows in the order they first appear.
std::vector<std::string> tuningsOf(const std::vector<SkillFigures>& skills) {
    std::vector<std::string> ids;
    for (const SkillFigures& s : skills) {
        if (std::find(ids.begin(), ids.end(), s.tuning) == ids.end()) ids.push_back(s.tuning);
    }
    return ids;
}

std::string tuningText(const std::string& id, const ReportSettings& settings) {
    if (id == "default") return "the game as it ships (`default`)";
    const auto found = settings.tunings.find(id);
    // A tuning with no recorded changes, or one the settings don't know, is shown by its id alone.
    if (found == settings.tunings.end() || found->second.empty()) return "`" + id + "`";
    std::string text = "`" + id + "`: ";
    for (std::size_t i = 0; i < found->second.size(); ++i) text += (i ? ", " : "") + found->second[i];
    return text + " (the rest as the game ships)";
}

std::string buildText(const std::vector<BalanceRow>& rows) {
    // Only the first row is asked, so the page names a single build for all rows. The text starts
    // with a space because it is appended straight after a sentence.
    if (rows.empty() || rows.front().version.empty()) return "";
    return " Game " + rows.front().version + (rows.front().commit.empty() ? "" : ", commit " + rows.front().commit) +
           ".";
}

// Skill by skill, each variant's median, reach and ending beside the first variant's.
std::string comparison(const std::vector<SkillFigures>& skills) {
    std::string page =
        "\n## The variants side by side\n\n| skill | variant | median score | vs A | reach hurdles | javelin | "
        "long jump | a second round | ends most often |\n|---|---|---:|---:|---:|---:|---:|---:|---|\n";
    const SkillFigures* first = nullptr;
    for (const SkillFigures& s : skills) {
        // A change of time or aim starts a new group, whose first entry becomes the baseline. This
        // relies on all variants of a skill being adjacent, which the sort in writeBalanceReport()
        // provides. The pointer refers into skills itself, so the address test below can tell the
        // baseline row from the others.
        if (!first || first->skillMs != s.skillMs || first->aimAtStrip != s.aimAtStrip) first = &s;
        // Works on a copy so that the label can be made without the variant, which has a column of
        // its own, while s keeps it.
        SkillFigures skill = s;
        skill.variant.clear();
        const double change = s.score.p50 - first->score.p50;
        page += "| " + skill.label() + " | " + s.variant + " | " + number(s.score.p50) + " | " +
                (&s == first ? std::string("-") : (change >= 0 ? "+" : "") + number(change)) + " | " +
                percent(s.reached[1], s.attempts) + " | " + percent(s.reached[2], s.attempts) + " | " +
                percent(s.reached[3], s.attempts) + " | " + percent(s.reachedAtLeast[4], s.attempts) + " | " +
                mostCommonEnding(s) + " |\n";
    }
    return page;
}

std::string markdown(const std::vector<SkillFigures>& skills, const ReportSettings& settings,
                     const std::vector<BalanceRow>& rows) {
    const std::vector<std::string> tunings = tuningsOf(skills);
    int perSkill = 0;
    // The largest count among the entries, so the page quotes the fullest one where they differ.
    for (const SkillFigures& s : skills) perSkill = std::max(perSkill, s.attempts);
    std::string page = "# Balance report\n\n";
    // The first number covers all rows together: three skills in two variants at 500 attempts each
    // read as 3000 attempts, 500 for each skill and variant. attempts.csv and schema.json are only
    // linked here, not written.
    page += "The bot played " + std::to_string(rows.size()) + " attempts of the real game, " +
            std::to_string(perSkill) + " for each skill below" + (tunings.size() > 1 ? " and each variant" : "") +
            ", headless and undrawn. Each simulated player is a fresh install - the tutorial first - playing " +
            std::to_string(settings.career) + " attempts in a row; an attempt stops, counted as still running, after " +
            number(settings.attemptLimitSeconds, 0) + " s of game time. Seed " + std::to_string(settings.seed) +
            "; every attempt is a row of [attempts.csv](attempts.csv), its columns in [schema.json](schema.json)." +
            buildText(rows) + "\n\n";
    if (tunings.size() == 1) {
        page += "Tuning: " + tuningText(tunings.front(), settings) + ".\n\n";
    } else {
        page += "Variants:\n\n";
        for (std::size_t i = 0; i < tunings.size(); ++i) {
            page += "- " + variantName(i) + ": " + tuningText(tunings[i], settings) + "\n";
        }
        page += "\n";
    }
    page +=
        "A skill is the bot's timing error (two standard deviations of its scatter, in ms; it then also sees the "
        "athlete 0.1 s late) and its aim: *safe* keeps its whole scatter inside what keeps the athlete on its feet, "
        "*strip* aims at the centre of the perfect strip (and holds a build-up from its start strip to its end "
        "strip), as the screen invites.\n\n";
    page +=
        "| skill | attempts | median score | 10th-90th | best | mean time | reach hurdles | javelin | long jump | "
        "a second round | still running | ends most often |\n";
    page += "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const SkillFigures& s : skills) page += skillRow(s);
    if (tunings.size() > 1) page += comparison(skills);
    page +=
        "\n![Score of an attempt](scores.png)\n\n![Attempts that reach each discipline](disciplines.png)\n\n"
        "![What ends the attempts](endings.png)\n\n";
    // One command line can stand for the whole page only when there is a single tuning; several
    // variants come from a run each.
    if (tunings.size() == 1) {
        std::vector<std::string> skillNames;
        for (const SkillFigures& s : skills) {
            // Rebuilds the MS:AIM form that --autoplay takes, with the aim always spelled out.
            // Each name is listed once, in table order, for example "80:strip,120:safe".
            const std::string name = std::to_string(s.skillMs) + (s.aimAtStrip ? ":strip" : ":safe");
            if (std::find(skillNames.begin(), skillNames.end(), name) == skillNames.end()) skillNames.push_back(name);
        }
        page += "Made with `build/bin/halvern-sports --simulate " + std::to_string(perSkill) + " --autoplay ";
        for (std::size_t i = 0; i < skillNames.size(); ++i) page += (i ? "," : "") + skillNames[i];
        page += " --seed " + std::to_string(settings.seed);
        // A career of 100 and an attempt limit of 600 are left out of the command, which keeps it
        // short for an ordinary run.
        if (settings.career != 100) page += " --career " + std::to_string(settings.career);
        if (settings.attemptLimitSeconds != 600) page += " --attempt-limit " + number(settings.attemptLimitSeconds, 0);
        if (tunings.front() != "default") page += " --tuning tuning.json";
        if (!settings.shard.empty()) page += " --shard " + settings.shard;
        page += " --report DIR`.\n";
    } else {
        page +=
            "Each variant was played with the same command line and its own `--tuning`; the rows were drawn "
            "together with `--report-from`.\n";
    }
    if (settings.playedHere) {
        page += "\nPlayed in " + number(settings.wallSeconds, 0) + " s of wall time, " + std::to_string(settings.jobs) +
                " players at a time.\n";
    }
    return page;
}

}  // namespace

ReportSettings reportSettingsOf(const BalanceRun& run) {
    // Copies only what the run itself records. playedHere, wallSeconds and jobs keep their initial
    // values, so a caller that wants the closing line on playing time must set them afterwards.
    ReportSettings settings;
    settings.seed = run.seed;
    settings.attemptsPerSkill = run.attemptsPerSkill;
    settings.career = run.career;
    settings.attemptLimitSeconds = run.attemptLimitSeconds;
    settings.shard = run.shard;
    // Keyed by the tuning's id because tuningText() looks the changes up by the id found in the
    // rows.
    settings.tunings[run.tuningId] = run.tuningChanges;
    return settings;
}

bool writeBalanceReport(const std::string& folder, const std::vector<BalanceRow>& rows, const ReportSettings& settings,
                        std::string& error) {
    // Held by value, since the entries are reordered and given their variant letters below.
    std::vector<SkillFigures> skills = balance_stats::figuresOf(rows);
    const std::vector<std::string> tunings = tuningsOf(skills);
    if (tunings.size() > 1) {
        // Variants A, B, ... of each skill side by side, skills in the order they first appear.
        std::vector<std::string> order;
        // The labels are collected, and ranked below, before any variant letter is set. Setting
        // the letters earlier could change the labels and split one skill into several.
        for (const SkillFigures& s : skills) {
            const std::string skill = s.label();
            if (std::find(order.begin(), order.end(), skill) == order.end()) order.push_back(skill);
        }
        // The pair compares the skill's position first and the tuning's second, so two skills with
        // two tunings come out as (0,0), (0,1), (1,0), (1,1). Both searches succeed, as the two
        // lists were built from these same entries.
        const auto rank = [&](const SkillFigures& s) {
            const auto skill = std::find(order.begin(), order.end(), s.label()) - order.begin();
            const auto variant = std::find(tunings.begin(), tunings.end(), s.tuning) - tunings.begin();
            return std::pair(skill, variant);
        };
        std::stable_sort(skills.begin(), skills.end(),
                         [&](const SkillFigures& a, const SkillFigures& b) { return rank(a) < rank(b); });
        for (SkillFigures& s : skills) {
            s.variant = variantName(
                static_cast<std::size_t>(std::find(tunings.begin(), tunings.end(), s.tuning) - tunings.begin()));
        }
    }
    const auto in = [&folder](const char* name) {
        return std::filesystem::absolute(std::filesystem::path(folder) / name).string();
    };
    // The first chart that fails stops the rest through the short-circuit, and charts already
    // saved stay in the folder. README.md comes last, so a failed chart never leads to a newly
    // written page that shows it.
    if (!drawScores(skills, in("scores.png")) || !drawDisciplines(skills, in("disciplines.png")) ||
        !drawEndings(skills, in("endings.png"))) {
        error = "a chart could not be drawn or saved";
        return false;
    }
    const std::string page = markdown(skills, settings, rows);
    if (!engine::writeFileAtomically(in("README.md"), page.data(), page.size())) {
        error = "README.md could not be saved";
        return false;
    }
    return true;
}
