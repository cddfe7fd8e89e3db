#pragma once
// A JSON document kept whole in a file of the writable directory, optionally
// enciphered with the text cipher of the settings store. A missing file starts as
// "{}"; a file that does not hold a JSON object reads as an empty object, with the
// line "invalida data" naming the file.
//
// Nothing the player owned is thrown away unseen: a damaged file is kept under a name
// of its own (NAME.damaged-...) before the first save replaces it, and a file that is
// there but cannot be read (no permission, a folder, an I/O error) is never replaced:
// this run's changes then stay in memory. A kept copy longer than the file that
// replaces it is never pruned. An enciphered file that reads under no key we know
// (the cipher key was changed, and changed back) goes on from the newest kept copy
// that reads under the key in use, rather than from nothing.
//
// Reading is safe against any contents: a file past kLargestFile bytes or nested
// deeper than kDeepestNesting counts as damaged, and parsing never recurses.
#include <rapidjson/document.h>

#include <string>

#include "engine/core/Ref.h"

class VXFileModel : public engine::Ref {
public:
    using Document = rapidjson::Document;
    using Allocator = Document::AllocatorType;

    // What the last load found.
    enum class LoadOutcome {
        Created,     // there was no file: it now holds the empty document
        Read,        // the file held a JSON object
        Damaged,     // the file held something else: the document starts empty
        Unreadable,  // the file could not be read: the document starts empty, the file is left be
    };

    // The files are a few hundred bytes and two levels deep; far beyond is not ours.
    static constexpr size_t kLargestFile = 1 << 20;
    static constexpr int kDeepestNesting = 32;

    static VXFileModel* create(const std::string& fileName);

    const std::string& getFileName() const { return fileName_; }
    // Writable directory followed by the file name.
    std::string getFilePath() const;
    Allocator& getAllocator() { return document_.GetAllocator(); }
    Document& getDocument() { return document_; }
    const Document& getDocument() const { return document_; }
    LoadOutcome getLoadOutcome() const { return outcome_; }

    // Loads the file into the document (creating it when missing).
    virtual void preload();
    // Writes the whole document as compact JSON, replacing the file at once; false
    // when the file was not replaced (this run's changes stay in memory).
    bool save();
    // Truncates the file to nothing.
    void clear();
    void printData() const;

protected:
    VXFileModel() = default;
    bool init(const std::string& fileName, bool encrypted);
    template <class T, class... Args>
    friend T* engine::createRef(Args&&... args);

    // The JSON text a missing file is created with.
    virtual std::string emptyDocumentText() const { return "{}"; }
    // Keeps the first of each member named more than once (the one every read finds)
    // and drops the others; true when any went.
    bool dropRepeatedMembers();

private:
    std::string serialized() const;
    std::string encoded(const std::string& json) const;
    std::string decoded(const std::string& bytes) const;
    bool writeText(const std::string& json) const;
    // After a damaged load: the newest kept copy that reads becomes the document (and
    // the file), when it holds anything.
    void restoreFromKeptCopy();
    // Parses `text` into the document; false (document untouched) when it is not a
    // JSON object within the nesting limit.
    bool parseObject(const std::string& text);
    // False when the file on disk must not be replaced (kept aside first when damaged);
    // `newSize` is what it is about to hold, in bytes.
    bool mayReplaceFile(size_t newSize);

    Document document_;
    std::string fileName_;
    bool encrypted_ = false;
    LoadOutcome outcome_ = LoadOutcome::Created;
    bool toldKeptInMemory_ = false;
};
