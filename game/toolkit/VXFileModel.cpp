#include "game/toolkit/VXFileModel.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/files/DamagedFiles.h"
#include "engine/files/FileUtils.h"
#include "game/toolkit/VXEncryption.h"

namespace {

// The iterative parser keeps its stack on the heap instead of recursing, so the guard can run over
// text whose depth is not yet known.
constexpr auto kParseFlags = rapidjson::kParseIterativeFlag;

// A first pass over the text that stops at the first level past the limit: walks over
// a document (the writer, a copy) recurse, so a document never gets that deep.
class NestingGuard : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NestingGuard> {
public:
    explicit NestingGuard(int limit) : limit_(limit) {}
    // Takes the events not handled below, such as keys, strings and numbers, which don't change
    // the depth.
    bool Default() { return true; }
    bool StartObject() { return enter(); }
    bool EndObject(rapidjson::SizeType) { return leave(); }
    bool StartArray() { return enter(); }
    bool EndArray(rapidjson::SizeType) { return leave(); }
    bool tooDeep() const { return tooDeep_; }

private:
    bool enter() {
        // Returning false makes the reader stop. With a limit of 2, "[[[" ends at the third
        // bracket, and as no further events arrive, the flag stays set.
        tooDeep_ = ++depth_ > limit_;
        return !tooDeep_;
    }
    bool leave() {
        --depth_;
        return true;
    }
    int limit_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

bool nestsTooDeep(const std::string& text, int limit) {
    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    NestingGuard guard(limit);
    // The parse result is dropped on purpose: malformed text within the limit counts as not too
    // deep here and is turned down by the real parse in parseObject.
    rapidjson::Reader().Parse<kParseFlags>(input, guard);
    return guard.tooDeep();
}

}  // namespace

VXFileModel* VXFileModel::create(const std::string& fileName) {
    return engine::createRef<VXFileModel>(fileName, false);
}

bool VXFileModel::init(const std::string& fileName, bool encrypted) {
    fileName_ = fileName;
    encrypted_ = encrypted;
    // Set before preload, which returns without touching the document when there is no file name.
    document_.SetObject();
    preload();
    // A failed load does not fail init; the model then starts with an empty object and outcome_
    // tells what happened.
    return true;
}

std::string VXFileModel::getFilePath() const { return engine::FileUtils::getInstance().getWritablePath() + fileName_; }

void VXFileModel::preload() {
    if (fileName_.empty()) {
        engine::log("Yo forgot to set file name");
        return;
    }
    const engine::FileRead read = engine::FileUtils::readWholeFile(getFilePath(), kLargestFile);
    switch (read.outcome) {
        case engine::FileRead::Outcome::Missing:
            outcome_ = LoadOutcome::Created;
            writeText(emptyDocumentText());
            parseObject(emptyDocumentText());
            return;
        case engine::FileRead::Outcome::Unreadable:
            outcome_ = LoadOutcome::Unreadable;
            engine::log("%s cannot be read (%s); it is left as it is and this run starts without it", fileName_.c_str(),
                        read.problem.c_str());
            document_.SetObject();
            return;
        case engine::FileRead::Outcome::TooLarge:
            outcome_ = LoadOutcome::Damaged;
            engine::log("invalida data: %s is %s", fileName_.c_str(), read.problem.c_str());
            document_.SetObject();
            restoreFromKeptCopy();
            return;
        case engine::FileRead::Outcome::Read: break;
    }
    if (parseObject(decoded(read.bytes))) {
        outcome_ = LoadOutcome::Read;
    } else {
        outcome_ = LoadOutcome::Damaged;
        engine::log("invalida data: %s does not hold a JSON object", fileName_.c_str());
        document_.SetObject();
        restoreFromKeptCopy();
    }
}

std::string VXFileModel::decoded(const std::string& bytes) const {
    return encrypted_ ? VXEncryption::decryptString(bytes) : bytes;
}

void VXFileModel::restoreFromKeptCopy() {
    // An enciphered file that reads under no key we know was most likely written under
    // another cipher key: the copy kept when this key was last in use holds the
    // player's data, and is worth more than starting empty. The newest that reads wins.
    if (!encrypted_) return;
    const std::vector<std::string> copies = engine::damaged_files::keptCopies(getFilePath());
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
        const engine::FileRead read = engine::FileUtils::readWholeFile(*copy, kLargestFile);
        if (read.outcome != engine::FileRead::Outcome::Read || !parseObject(decoded(read.bytes))) continue;
        if (document_.ObjectEmpty()) continue;
        engine::log("%s: its kept copy %s reads; this run goes on from it", fileName_.c_str(), copy->c_str());
        save();  // the unreadable file is kept aside first
        return;
    }
}

bool VXFileModel::parseObject(const std::string& text) {
    if (nestsTooDeep(text, kDeepestNesting)) return false;
    // Parsing into a local leaves document_ untouched on failure. Swap then hands over the values
    // together with the allocator that owns their memory.
    Document parsed;
    parsed.Parse<kParseFlags>(text.data(), text.size());
    if (parsed.HasParseError() || !parsed.IsObject()) return false;
    document_.Swap(parsed);
    return true;
}

// From {"a":1,"b":2,"a":3} the second "a" goes, leaving 1 and 2, and the result is true. Only the
// top level is checked, and the file is not rewritten here.
bool VXFileModel::dropRepeatedMembers() {
    if (!document_.IsObject()) return false;
    std::set<std::string> seen;
    bool dropped = false;
    for (auto member = document_.MemberBegin(); member != document_.MemberEnd();) {
        if (seen.emplace(member->name.GetString(), member->name.GetStringLength()).second) {
            ++member;
        } else {
            engine::log("%s: \"%s\" is written twice; the first is kept", fileName_.c_str(), member->name.GetString());
            // EraseMember keeps the remaining order and returns the next member, so the loop must
            // not advance as well. RemoveMember would move the last member into the gap and upset
            // which one counts as first.
            member = document_.EraseMember(member);
            dropped = true;
        }
    }
    return dropped;
}

std::string VXFileModel::serialized() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document_.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string VXFileModel::encoded(const std::string& json) const {
    return encrypted_ ? VXEncryption::encryptString(json) : json;
}

bool VXFileModel::writeText(const std::string& json) const {
    return engine::FileUtils::getInstance().writeStringToFile(encoded(json), getFilePath());
}

bool VXFileModel::mayReplaceFile(size_t newSize) {
    if (outcome_ == LoadOutcome::Unreadable) {
        if (!toldKeptInMemory_)
            engine::log("%s is left as it is: this run's changes stay in memory", fileName_.c_str());
        toldKeptInMemory_ = true;
        return false;
    }
    if (outcome_ == LoadOutcome::Damaged) {
        // A kept copy longer than what the file is about to hold may hold more of the
        // player's data (under a cipher key changed since): it stays however many
        // copies follow. The enciphered length does not depend on the key.
        const auto holdsMore = [newSize](const std::string& copy) {
            std::error_code error;
            const auto size = std::filesystem::file_size(copy, error);
            return !error && size > newSize && size <= kLargestFile;
        };
        const std::string copy = engine::damaged_files::keepCopy(getFilePath(), holdsMore);
        std::error_code ignored;
        if (copy.empty() && std::filesystem::exists(getFilePath(), ignored)) return false;  // the only copy stays
        if (!copy.empty()) engine::log("%s could not be read; kept it as %s", fileName_.c_str(), copy.c_str());
        outcome_ = LoadOutcome::Read;  // from now on the file holds what this run writes
    }
    return true;
}

bool VXFileModel::save() {
    if (fileName_.empty()) return false;
    const std::string json = serialized();
    if (!mayReplaceFile(encoded(json).size())) return false;
    return writeText(json);
}

void VXFileModel::clear() {
    if (fileName_.empty() || !mayReplaceFile(0)) return;
    engine::FileUtils::getInstance().writeStringToFile("", getFilePath());
}

void VXFileModel::printData() const { engine::logInfo("%s: %s", fileName_.c_str(), serialized().c_str()); }
