/*
 * Turns the text of a sound recipe into a Recipe, or into one error message that names the file
 * and line. Each line loses its comment, has its $names replaced and is split into words, then is
 * read as an include, a define, a section heading, a sound-wide setting or a line of the open
 * voice or pattern. Sequences may name patterns that come later, so finish() has to run after all
 * the text is read; it lays the patterns out as notes and checks the whole. A problem throws
 * RecipeError, which parseText() catches.
 */
#include "tools/synth/RecipeParser.h"

#include "tools/synth/Pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace synth {
namespace {

// This is also what stops a file that includes itself. The recipe is depth 0, so eight levels
// below it are read and an include in the eighth fails.
constexpr int kMaxIncludeDepth = 8;
// Applied to each voice while its sequence is unrolled, and again to the whole recipe with the
// scattered notes counted in. Without it a short sequence line with many repeats could fill the
// memory.
constexpr std::size_t kMaxNotes = 200000;

struct Location {
    std::string file;
    int line = 0;
};

// Thrown by failAt() and caught in parseText(). It does not derive from std::exception, so a
// handler for that type would not see it.
struct RecipeError {
    Location where;
    std::string message;
};

// One place in a voice's running order: a pattern (repeated, transposed) or a rest.
struct SequenceItem {
    // An empty name marks a rest: finish() then moves on by restBeats and looks at nothing else in
    // the item.
    std::string pattern;
    double transpose = 0.0;
    int repeats = 1;
    double restBeats = 0.0;
    Location where;
};

// A voice while it is being read. Its sequence is kept as pattern names, with the line of each for
// error messages, until finish() can look the patterns up.
struct VoiceDraft {
    Voice voice;
    Location where;
    std::vector<SequenceItem> sequence;
    bool delayInBeats = false;  // turned into seconds once the tempo is known
};

struct Pattern {
    std::vector<NoteEvent> notes;  // start beats from the pattern's start
    double lengthBeats = 0.0;
};

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::optional<double> plainNumber(std::string_view s) {
    double value = 0.0;
    // from_chars takes no leading plus, but transpositions such as +7 are written with one, so it
    // is dropped first. The whole text must then be a finite number: 3x, inf and the empty string
    // are refused.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A number, or a fraction such as 3/4 (handy for beats).
std::optional<double> numberOrFraction(std::string_view s) {
    // 3/4 gives 0.75. Only the first slash splits, so 1/2/3 fails because 2/3 is not a plain
    // number, and a zero below the slash is refused before the division.
    const auto slash = s.find('/');
    if (slash == std::string_view::npos) return plainNumber(s);
    const auto top = plainNumber(s.substr(0, slash));
    const auto bottom = plainNumber(s.substr(slash + 1));
    if (!top || !bottom || *bottom == 0.0) return std::nullopt;
    return *top / *bottom;
}

// Holds the state for reading one recipe and is used up by finish(), which moves the voices out.
// At most one of voice_ and pattern_ is set, and it is the section that following lines belong to.
// here_ is the line being read, which fail() reports.
class Parser {
public:
    Parser(std::string name, std::filesystem::path includeDir) : includeDir_(std::move(includeDir)) {
        recipe_.name = std::move(name);
    }

    // include() calls this again for a nested file with the same parser state, so defines,
    // settings and sections carry over in both directions: a voice opened in an included file is
    // still open on the line after the include.
    void readText(std::string_view text, const std::string& fileName, int depth) {
        std::istringstream lines{std::string(text)};
        std::string raw;
        Location where{fileName, 0};
        while (std::getline(lines, raw)) {
            ++where.line;
            here_ = where;
            const std::string line = substituteDefines(withoutComment(raw));
            // The words are views into line, so line must stay unchanged until they have been
            // dealt with. Whatever is kept for longer, such as a name, is copied into a string.
            std::vector<std::string_view> words = split(line);
            if (words.empty()) continue;
            if (words[0] == "include") {
                expectCount(words, 2, 2, "include FILE");
                include(words[1], depth);
                // The nested readText() left here_ inside the included file. Without this, an
                // include on the last line would make a later error in finish() point to the wrong
                // file.
                here_ = where;
            } else if (words[0] == "define") {
                if (words.size() < 3 || !isName(words[1])) fail("expected define NAME VALUE");
                // The value is cut out of the line itself rather than joined from words, so it may
                // hold several words with their spacing: define RIFF C4:1 E4:1 stores "C4:1 E4:1".
                // Any $name in it has already been replaced, so later changes to that name do not
                // reach it.
                const std::size_t valueStart = std::size_t(words[2].data() - line.data());
                const std::size_t valueEnd = std::size_t(words.back().data() + words.back().size() - line.data());
                defines_[std::string(words[1])] = line.substr(valueStart, valueEnd - valueStart);
            } else {
                directive(words);
            }
        }
    }

    Recipe finish() {
        if (voices_.empty()) fail("the recipe has no voice");
        // Waits until here because tempo and meter may follow the bars line. With bars 4, meter 4
        // and tempo 120 the length is 4 * 4 * 0.5 = 8 seconds. It must come before the voices are
        // handled, since checkInsideLoop() needs the length.
        if (bars_ > 0.0) recipe_.lengthSeconds = bars_ * recipe_.meter * recipe_.secondsPerBeat();
        if (recipe_.lengthSeconds > kMaxSeconds) {
            failAt(lengthWhere_, "the sound would last " + std::to_string(recipe_.lengthSeconds) + " s, more than " +
                                     std::to_string(int(kMaxSeconds)) + " s");
        }
        if (recipe_.loop && recipe_.lengthSeconds <= 0.0) {
            failAt(loopWhere_, "a loop needs its length: length SECONDS or bars N");
        }
        std::size_t noteCount = 0;
        for (VoiceDraft& draft : voices_) {
            if (draft.delayInBeats) draft.voice.delay.seconds *= recipe_.secondsPerBeat();
            // The cursor is the beat at which the next item starts. For a 4-beat pattern riff, the
            // sequence rest:2 riff*2 puts copies at beats 2 and 6 and leaves the cursor at 10.
            // Notes from the voice's own note lines are already in the list and keep their beats.
            double cursor = 0.0;
            for (const SequenceItem& item : draft.sequence) {
                if (item.pattern.empty()) {
                    cursor += item.restBeats;
                    continue;
                }
                const auto found = patterns_.find(item.pattern);
                if (found == patterns_.end()) failAt(item.where, "unknown pattern " + inQuotes(item.pattern));
                const Pattern& pattern = found->second;
                for (int r = 0; r < item.repeats; ++r) {
                    // Each note is taken by value, so shifting and transposing it leaves the
                    // stored pattern as written for other items and voices.
                    for (NoteEvent note : pattern.notes) {
                        note.startBeat += cursor;
                        note.transpose += item.transpose;
                        draft.voice.notes.push_back(note);
                    }
                    cursor += pattern.lengthBeats;
                    if (draft.voice.notes.size() > kMaxNotes) failAt(item.where, "too many notes");
                }
            }
            // Tested after the sequence is unrolled, so that notes which came from patterns count
            // as the voice's own too.
            if (draft.voice.drone && (!recipe_.loop || !draft.voice.notes.empty() || !draft.voice.scatters.empty())) {
                failAt(draft.where, "a drone voice belongs to a loop and has no notes of its own");
            }
            if (recipe_.loop) checkInsideLoop(draft);
            noteCount += draft.voice.notes.size();
            for (const Scatter& s : draft.voice.scatters) noteCount += std::size_t(s.count);
            // The total belongs to no single line, so the message gives the last line read.
            if (noteCount > kMaxNotes) failAt(here_, "too many notes in the recipe");
            recipe_.voices.push_back(std::move(draft.voice));
        }
        return recipe_;
    }

private:
    // A loop's tails wrap to its start, but a note that starts past the end is a
    // miscounted pattern, not a tail.
    void checkInsideLoop(const VoiceDraft& draft) const {
        // A loop of 8 seconds at tempo 120 ends at beat 16, so a note at beat 16 is refused while
        // a scatter may run right up to it. The slack of 1e-9 absorbs rounding from adding up
        // lengths such as 1/3. finish() has already made sure that the length is above 0.
        const double endBeat = recipe_.lengthSeconds / recipe_.secondsPerBeat();
        for (const NoteEvent& note : draft.voice.notes) {
            if (note.startBeat >= endBeat - 1e-9) {
                std::ostringstream message;
                message << "voice " << inQuotes(draft.voice.name) << " has a note at beat " << note.startBeat
                        << ", past the loop's end at beat " << endBeat;
                failAt(draft.where, message.str());
            }
        }
        for (const Scatter& scatter : draft.voice.scatters) {
            if (scatter.toBeat > endBeat + 1e-9) failAt(draft.where, "a scatter runs past the loop's end");
        }
    }

    [[noreturn]] void fail(const std::string& message) const { failAt(here_, message); }
    [[noreturn]] static void failAt(const Location& where, const std::string& message) {
        throw RecipeError{where, message};
    }

    static std::string withoutComment(const std::string& raw) {
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // '#' starts a comment only at the start of a word, so F#4 stays a note.
            if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
                return raw.substr(0, i);
            }
        }
        return raw;
    }

    // Runs before the line is split, so one $name can expand into several words. The name reaches
    // as far as letters, digits and _ go: $root+7 looks up root and keeps +7. A lone $ gives an
    // empty key, which no define can have, and so fails.
    std::string substituteDefines(const std::string& line) const {
        std::string out;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '$') {
                out += line[i];
                continue;
            }
            std::size_t end = i + 1;
            while (end < line.size() && isNameChar(line[end])) ++end;
            const std::string key = line.substr(i + 1, end - i - 1);
            const auto found = defines_.find(key);
            if (found == defines_.end()) fail("unknown name $" + key + " (no define before it)");
            out += found->second;
            // The loop's own ++i then lands on the first character after the name. The inserted
            // value is not scanned again.
            i = end - 1;
        }
        return out;
    }

    static std::vector<std::string_view> split(const std::string& line) {
        std::vector<std::string_view> words;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            if (end > i) words.emplace_back(line.data() + i, end - i);
            i = end;
        }
        return words;
    }

    // The name comes from split(), which yields no empty words, so front() has a character to
    // read. Nested includes are looked up in the same folder as the first, since includeDir_ never
    // changes.
    void include(std::string_view file, int depth) {
        if (depth >= kMaxIncludeDepth) fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
        // Only files beside the recipe: an include never reaches elsewhere.
        if (file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos ||
            file.front() == '.') {
            fail("include names a file in the recipe's own folder, not " + inQuotes(file));
        }
        const std::filesystem::path path = includeDir_ / std::string(file);
        std::ifstream in(path, std::ios::binary);
        if (!in) fail("cannot read include " + inQuotes(file));
        std::ostringstream text;
        text << in.rdbuf();
        readText(text.str(), path.string(), depth + 1);
    }

    void expectCount(const std::vector<std::string_view>& words, std::size_t least, std::size_t most,
                     const char* usage) const {
        if (words.size() < least || words.size() > most) fail(std::string("expected ") + usage);
    }

    // Reads a word as a number or fraction and fails unless it lies within the limits, both ends
    // included. Callers that need a whole number cast the result to int, which drops the fraction:
    // unison 2.9 makes 2 copies.
    double number(std::string_view word, double low, double high, const char* what) const {
        const auto value = numberOrFraction(word);
        if (!value) fail(std::string("expected a number for ") + what + ", got " + inQuotes(word));
        if (*value < low || *value > high) {
            std::ostringstream message;
            message << what << " must lie between " << low << " and " << high << ", got " << inQuotes(word);
            fail(message.str());
        }
        return *value;
    }

    double pitch(std::string_view word) const {
        const auto hz = parsePitch(word);
        if (!hz) fail("expected a note name (C4, F#3, Bb2) or Hz, got " + inQuotes(word));
        return *hz;
    }

    void keyword(std::string_view word, const char* expected, const char* usage) const {
        if (word != expected) fail(std::string("expected ") + usage);
    }

    // Sound settings are tried before the open section, so a tempo or length line below a voice
    // still applies to the whole sound. For that reason a voice setting cannot share its key with
    // a sound setting; it would never be reached.
    void directive(const std::vector<std::string_view>& w) {
        const std::string_view key = w[0];
        if (key == "voice" || key == "pattern") {
            expectCount(w, 2, 2, key == "voice" ? "voice NAME" : "pattern NAME");
            if (!isName(w[1])) fail("a name is letters, digits and _, not " + inQuotes(w[1]));
            section(key, std::string(w[1]));
        } else if (soundSetting(w)) {
        } else if (voice_ != nullptr) {
            voiceSetting(w);
        } else if (pattern_ != nullptr) {
            patternLine(w);
        } else {
            fail(inQuotes(key) + " is no sound setting; voice settings follow a voice line");
        }
    }

    void section(std::string_view kind, const std::string& name) {
        // Closing the open section first keeps the two pointers from both being set, which
        // directive() relies on when it picks the reader for a line.
        voice_ = nullptr;
        pattern_ = nullptr;
        if (kind == "voice") {
            for (const VoiceDraft& v : voices_) {
                if (v.voice.name == name) fail("a second voice named " + inQuotes(name));
            }
            voices_.emplace_back();
            voices_.back().voice.name = name;
            voices_.back().where = here_;
            voice_ = &voices_.back();
        } else {
            if (patterns_.count(name) != 0) fail("a second pattern named " + inQuotes(name));
            // Creates an empty pattern. A std::map does not move its elements when others are
            // added, so the pointer stays good.
            pattern_ = &patterns_[name];
        }
    }

    // Returns false only for a key it does not know, which lets directive() pass the line on to
    // the open section. A known key with a bad value throws instead.
    bool soundSetting(const std::vector<std::string_view>& w) {
        const std::string_view key = w[0];
        if (key == "tempo") {
            expectCount(w, 2, 2, "tempo BEATS_PER_MINUTE");
            recipe_.tempo = number(w[1], 20, 400, "tempo");
        } else if (key == "meter") {
            expectCount(w, 2, 2, "meter BEATS_PER_BAR");
            recipe_.meter = int(number(w[1], 1, 16, "meter"));
        } else if (key == "length") {
            expectCount(w, 2, 2, "length SECONDS");
            // Zero stands for "not given" in both bars_ and lengthSeconds, which works because the
            // smallest value either line accepts is above 0. The two lines may come in either
            // order, so each checks for the other.
            if (bars_ > 0.0) fail("give length or bars, not both");
            recipe_.lengthSeconds = number(w[1], 0.001, kMaxSeconds, "length");
            lengthWhere_ = here_;
        } else if (key == "bars") {
            expectCount(w, 2, 2, "bars N");
            if (recipe_.lengthSeconds > 0.0) fail("give length or bars, not both");
            bars_ = number(w[1], 1, 1000, "bars");
            lengthWhere_ = here_;
        } else if (key == "loop") {
            expectCount(w, 1, 1, "loop (alone on its line)");
            recipe_.loop = true;
            loopWhere_ = here_;
        } else if (key == "channels") {
            expectCount(w, 2, 2, "channels 1 or 2");
            recipe_.channels = int(number(w[1], 1, 2, "channels"));
        } else if (key == "seed") {
            expectCount(w, 2, 2, "seed N");
            // number() works in double, which holds whole numbers of this size exactly, so no two
            // seeds run together.
            recipe_.seed = std::uint64_t(number(w[1], 0, 4294967295.0, "seed"));
        } else if (key == "peak") {
            expectCount(w, 2, 2, "peak DBFS");
            // Never louder than -1 dBFS: the encoder's overshoot must not clip.
            recipe_.peakDb = number(w[1], -40, -1, "peak");
        } else {
            return false;
        }
        return true;
    }

    // Changes the open voice, so voice_ must be set. Repeating most settings replaces the earlier
    // value, but filter, note, sequence and scatter add to a list; for filters that order matters,
    // since they run in series.
    void voiceSetting(const std::vector<std::string_view>& w) {
        Voice& v = voice_->voice;
        const std::string_view key = w[0];
        if (key == "wave") {
            expectCount(w, 2, 3, "wave sine|square|saw|triangle|noise [DUTY]");
            static const std::map<std::string_view, Wave> kWaves = {{"sine", Wave::Sine},
                                                                    {"square", Wave::Square},
                                                                    {"saw", Wave::Saw},
                                                                    {"triangle", Wave::Triangle},
                                                                    {"noise", Wave::Noise}};
            const auto found = kWaves.find(w[1]);
            if (found == kWaves.end()) {
                fail("unknown wave " + inQuotes(w[1]) + " (sine, square, saw, triangle, noise)");
            }
            v.wave = found->second;
            if (w.size() == 3) {
                if (v.wave != Wave::Square) fail("only a square wave takes a duty");
                v.duty = number(w[2], 0.05, 0.95, "duty");
            }
        } else if (key == "pitch") {
            expectCount(w, 2, 2, "pitch NOTE_OR_HZ");
            v.pitchHz = pitch(w[1]);
        } else if (key == "transpose") {
            expectCount(w, 2, 2, "transpose SEMITONES");
            v.transpose = number(w[1], -48, 48, "transpose");
        } else if (key == "glide") {
            expectCount(w, 6, 6, "glide FROM to TO in SECONDS (semitones)");
            keyword(w[2], "to", "glide FROM to TO in SECONDS (semitones)");
            keyword(w[4], "in", "glide FROM to TO in SECONDS (semitones)");
            v.glideFrom = number(w[1], -96, 96, "glide");
            v.glideTo = number(w[3], -96, 96, "glide");
            v.glideSeconds = number(w[5], 0, kMaxSeconds, "glide time");
        } else if (key == "vibrato") {
            expectCount(w, 3, 3, "vibrato RATE DEPTH");
            v.vibratoRate = number(w[1], 0, 50, "vibrato rate");
            v.vibratoDepth = number(w[2], 0, 12, "vibrato depth");
        } else if (key == "env") {
            expectCount(w, 5, 5, "env ATTACK DECAY SUSTAIN RELEASE");
            v.env.attack = number(w[1], 0, 60, "attack");
            v.env.decay = number(w[2], 0, 60, "decay");
            v.env.sustain = number(w[3], 0, 1, "sustain");
            v.env.release = number(w[4], 0, 60, "release");
        } else if (key == "filter") {
            v.filters.push_back(filter(w));
        } else if (key == "gain") {
            expectCount(w, 2, 2, "gain LINEAR or gain NdB");
            if (w[1].ends_with("db") || w[1].ends_with("dB")) {
                // The suffix is cut off before number() sees the word, and the limits here are in
                // decibels: -6dB gives 10^(-6/20), about 0.5, and the top of 24 dB is about 15.8,
                // close to the linear limit of 16.
                v.gain = std::pow(10.0, number(w[1].substr(0, w[1].size() - 2), -80, 24, "gain") / 20.0);
            } else {
                v.gain = number(w[1], 0, 16, "gain");
            }
        } else if (key == "pan") {
            expectCount(w, 2, 2, "pan -1..1");
            v.pan = number(w[1], -1, 1, "pan");
        } else if (key == "unison") {
            expectCount(w, 3, 3, "unison COPIES CENTS");
            v.unison = int(number(w[1], 1, 64, "unison copies"));
            v.unisonCents = number(w[2], 0, 4800, "unison spread");
        } else if (key == "flutter") {
            expectCount(w, 3, 3, "flutter RATE DEPTH");
            v.flutterRate = number(w[1], 0.01, 100, "flutter rate");
            v.flutterDepth = number(w[2], 0, 1, "flutter depth");
        } else if (key == "tremolo") {
            expectCount(w, 3, 3, "tremolo RATE DEPTH");
            v.tremoloRate = number(w[1], 0, 100, "tremolo rate");
            v.tremoloDepth = number(w[2], 0, 1, "tremolo depth");
        } else if (key == "drive") {
            expectCount(w, 2, 2, "drive AMOUNT");
            v.drive = number(w[1], 0, 50, "drive");
        } else if (key == "gate") {
            expectCount(w, 2, 2, "gate FRACTION");
            v.gate = number(w[1], 0.01, 1, "gate");
        } else if (key == "hold") {
            expectCount(w, 2, 2, "hold SECONDS");
            v.holdSeconds = number(w[1], 0, kMaxSeconds, "hold");
        } else if (key == "drone") {
            expectCount(w, 1, 1, "drone (alone on its line)");
            v.drone = true;
        } else if (key == "delay") {
            expectCount(w, 4, 4, "delay TIME FEEDBACK MIX (TIME in seconds, or beats with a b)");
            // A time in beats is parked in the seconds field as it stands. With 0.75b at tempo
            // 120, finish() later multiplies 0.75 by 0.5 to get 0.375 seconds. The limits apply to
            // the number as written, in either unit.
            voice_->delayInBeats = w[1].ends_with("b");
            v.delay.seconds =
                number(voice_->delayInBeats ? w[1].substr(0, w[1].size() - 1) : w[1], 0.001, 4, "delay time");
            // The limit stays below 1 so that the repeats die away. At exactly 1,
            // Echo::tailSeconds() would divide by log(1), which is 0.
            v.delay.feedback = number(w[2], 0, 0.95, "delay feedback");
            v.delay.mix = number(w[3], 0, 2, "delay mix");
        } else if (key == "reverb") {
            expectCount(w, 3, 4, "reverb MIX DECAY [DAMP]");
            v.reverb.mix = number(w[1], 0, 2, "reverb mix");
            v.reverb.decaySeconds = number(w[2], 0.05, 20, "reverb decay");
            if (w.size() == 4) v.reverb.damp = number(w[3], 0, 0.99, "reverb damping");
        } else if (key == "note") {
            expectCount(w, 4, 5, "note AT PITCH LENGTH [VELOCITY]");
            NoteEvent note;
            note.startBeat = number(w[1], 0, 100000, "note start");
            // pitch() accepts only values above 0, which leaves 0 free to stand for the voice's
            // own pitch.
            note.hz = w[2] == "x" ? 0.0 : pitch(w[2]);
            note.lengthBeats = number(w[3], 0.0001, 100000, "note length");
            if (w.size() == 5) note.velocity = number(w[4], 0, 2, "velocity");
            v.notes.push_back(note);
        } else if (key == "sequence") {
            if (w.size() < 2) fail("expected sequence PATTERN[+SEMITONES][*REPEATS] ... or rest:BEATS");
            for (std::size_t i = 1; i < w.size(); ++i) voice_->sequence.push_back(sequenceItem(w[i]));
        } else if (key == "scatter") {
            expectCount(w, 4, 6, "scatter COUNT FROM TO [LOW_PITCH HIGH_PITCH]");
            Scatter s;
            s.count = int(number(w[1], 1, 10000, "scatter count"));
            s.fromBeat = number(w[2], 0, 100000, "scatter start");
            // The start serves as the lower limit, so the range cannot run backwards, though both
            // ends may be the same beat.
            s.toBeat = number(w[3], s.fromBeat, 100000, "scatter end");
            if (w.size() == 5) fail("a scatter's pitch range needs a low and a high pitch");
            if (w.size() == 6) {
                s.lowHz = pitch(w[4]);
                s.highHz = pitch(w[5]);
            }
            v.scatters.push_back(s);
        } else {
            fail("unknown voice setting " + inQuotes(key));
        }
    }

    FilterSpec filter(const std::vector<std::string_view>& w) const {
        const char* usage = "filter lowpass|highpass|bandpass CUTOFF [to CUTOFF in SECONDS] [q Q]";
        if (w.size() < 3) fail(std::string("expected ") + usage);
        FilterSpec f;
        if (w[1] == "lowpass")
            f.kind = FilterKind::LowPass;
        else if (w[1] == "highpass")
            f.kind = FilterKind::HighPass;
        else if (w[1] == "bandpass")
            f.kind = FilterKind::BandPass;
        else
            fail("unknown filter " + inQuotes(w[1]) + " (lowpass, highpass, bandpass)");
        // Setting both ends first means that a filter without a "to" part stays at one cut-off.
        // From here i walks over the optional parts, which must come in the order of the usage
        // text.
        f.cutoff = f.cutoffEnd = number(w[2], 10, 20000, "cut-off");
        std::size_t i = 3;
        if (i < w.size() && w[i] == "to") {
            // The sweep takes four words, as in "to 4000 in 0.5", so the word at i + 3 must exist
            // before any of them is read.
            if (i + 3 >= w.size()) fail(std::string("expected ") + usage);
            f.cutoffEnd = number(w[i + 1], 10, 20000, "cut-off");
            keyword(w[i + 2], "in", usage);
            f.sweepSeconds = number(w[i + 3], 0, kMaxSeconds, "sweep time");
            i += 4;
        }
        if (i < w.size() && w[i] == "q") {
            if (i + 1 >= w.size()) fail(std::string("expected ") + usage);
            f.q = number(w[i + 1], 0.1, 40, "q");
            i += 2;
        }
        // Words left over here were not understood, such as a "to" part after the q, and are
        // refused rather than skipped.
        if (i != w.size()) fail(std::string("expected ") + usage);
        return f;
    }

    // Reads one word of a sequence line: riff-5*2 is the pattern riff, 5 semitones down, played
    // twice. The pattern is not looked up here, as it may not have been read yet. A pattern called
    // rest can still be used, because only the form with a colon means silence.
    SequenceItem sequenceItem(std::string_view word) const {
        SequenceItem item;
        item.where = here_;
        if (word.starts_with("rest:")) {
            item.restBeats = number(word.substr(5), 0, 100000, "rest");
            return item;
        }
        std::size_t end = 0;
        while (end < word.size() && isNameChar(word[end])) ++end;
        if (end == 0) fail("expected a pattern name, got " + inQuotes(word));
        item.pattern = std::string(word.substr(0, end));
        std::string_view rest = word.substr(end);
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            const std::size_t star = rest.find('*');
            // For +7*2 the star is at 2, so +7 is read as the transposition and *2 is left for the
            // repeats. Without a star, substr() takes the whole text and nothing is left.
            item.transpose = number(rest.substr(0, star), -48, 48, "transpose");
            rest = star == std::string_view::npos ? std::string_view() : rest.substr(star);
        }
        if (!rest.empty()) {
            if (rest.front() != '*') fail("expected PATTERN[+SEMITONES][*REPEATS], got " + inQuotes(word));
            item.repeats = int(number(rest.substr(1), 1, 1000, "repeats"));
        }
        return item;
    }

    void patternLine(const std::vector<std::string_view>& w) {
        if (w[0] == "notes") {
            if (w.size() < 2) fail("expected notes PITCH:BEATS ...");
            for (std::size_t i = 1; i < w.size(); ++i) patternNote(w[i]);
        } else if (w[0] == "steps") {
            if (w.size() < 3) fail("expected steps STEP_BEATS GRID (x hit, X accent, o soft, . rest)");
            const double step = number(w[1], 0.001, 64, "step");
            // Each character but a bar mark takes one step, and spaces in the grid make no
            // difference. With a step of 0.5, x..X|o... puts hits at beats 0, 1.5 and 2 and makes
            // the pattern 4 beats longer. Each hit lasts one step at the voice's own pitch, and a
            // dot only moves time on.
            for (std::size_t i = 2; i < w.size(); ++i) {
                for (char c : w[i]) {
                    if (c == '|') continue;  // bar marks are for the reader
                    double velocity = 0.0;
                    if (c == 'X')
                        velocity = 1.0;
                    else if (c == 'x')
                        velocity = 0.7;
                    else if (c == 'o')
                        velocity = 0.4;
                    else if (c != '.')
                        fail("a step is x, X, o, . or |, not " + inQuotes(std::string(1, c)));
                    if (velocity > 0.0) {
                        // lengthBeats doubles as the writing position, so a further notes or steps
                        // line in the same pattern carries on where the last one ended.
                        pattern_->notes.push_back(NoteEvent{pattern_->lengthBeats, step, 0.0, 0.0, velocity});
                    }
                    pattern_->lengthBeats += step;
                }
            }
        } else {
            fail("a pattern holds notes and steps lines, not " + inQuotes(w[0]));
        }
    }

    // PITCH:BEATS[@VELOCITY]; PITCH is a note, a chord C4+E4+G4, x (the voice's pitch) or r (rest).
    void patternNote(std::string_view word) {
        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos) fail("expected PITCH:BEATS, got " + inQuotes(word));
        std::string_view pitches = word.substr(0, colon);
        std::string_view length = word.substr(colon + 1);
        double velocity = 1.0;
        if (const std::size_t at = length.find('@'); at != std::string_view::npos) {
            velocity = number(length.substr(at + 1), 0, 2, "velocity");
            length = length.substr(0, at);
        }
        const double beats = number(length, 0.0001, 100000, "note length");
        // A rest skips the notes but still adds its length below. It is understood only on its
        // own: inside a chord, r would be refused as a pitch.
        if (pitches != "r") {
            while (true) {
                const std::size_t plus = pitches.find('+');
                const std::string_view one = pitches.substr(0, plus);
                const double hz = one == "x" ? 0.0 : pitch(one);
                // All notes of a chord start together because lengthBeats moves on only after the
                // loop: C4+E4+G4:2 adds three notes of 2 beats and lengthens the pattern by 2, not
                // 6.
                pattern_->notes.push_back(NoteEvent{pattern_->lengthBeats, beats, hz, 0.0, velocity});
                if (plus == std::string_view::npos) break;
                pitches = pitches.substr(plus + 1);
            }
        }
        pattern_->lengthBeats += beats;
    }

    std::filesystem::path includeDir_;
    Recipe recipe_;
    std::deque<VoiceDraft> voices_;  // a deque, so voice_ stays valid as voices are added
    std::map<std::string, Pattern> patterns_;
    std::map<std::string, std::string> defines_;
    VoiceDraft* voice_ = nullptr;
    Pattern* pattern_ = nullptr;
    Location here_;
    // The length and loop checks in finish() run when here_ has long moved on, so the lines to
    // blame are kept here.
    Location lengthWhere_;
    Location loopWhere_;
    double bars_ = 0.0;
};

}  // namespace

ParseResult RecipeParser::parseFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path.string() + ": cannot read the recipe"};
    std::ostringstream text;
    text << in.rdbuf();
    // The recipe is named after its file without the extension, and its includes are looked up in
    // the folder it lies in.
    return parseText(text.str(), path.string(), path.stem().string(), path.parent_path());
}

ParseResult RecipeParser::parseText(std::string_view text, const std::string& fileName, const std::string& name,
                                    const std::filesystem::path& includeDir) {
    Parser parser(name, includeDir);
    // Only RecipeError becomes a message, in the form file:line: text. Other exceptions, such as
    // std::bad_alloc, go on to the caller.
    try {
        parser.readText(text, fileName, 0);
        return {parser.finish(), {}};
    } catch (const RecipeError& e) {
        return {std::nullopt, e.where.file + ":" + std::to_string(e.where.line) + ": " + e.message};
    }
}

}  // namespace synth
