#pragma once
// A JSON document kept whole in a file of the writable directory, optionally
// enciphered with the text cipher of the settings store. A missing file starts as
// "{}"; a file that does not hold a JSON object reads as an empty object (and is
// copied aside as NAME.damaged before the next save replaces it, so nothing the
// player owned is thrown away unseen).
#include <rapidjson/document.h>

#include <string>

#include "engine/core/Ref.h"

class VXFileModel : public engine::Ref {
public:
    using Document = rapidjson::Document;
    using Allocator = Document::AllocatorType;

    static VXFileModel* create(const std::string& fileName);

    const std::string& getFileName() const { return fileName_; }
    // Writable directory followed by the file name.
    std::string getFilePath() const;
    Allocator& getAllocator() { return document_.GetAllocator(); }
    Document& getDocument() { return document_; }
    const Document& getDocument() const { return document_; }

    // Loads the file into the document (creating it as "{}" when missing).
    virtual void preload();
    // Writes the whole document as compact JSON, replacing the file at once.
    void save();
    // Truncates the file to nothing.
    void clear();
    void printData() const;

protected:
    VXFileModel() = default;
    bool init(const std::string& fileName, bool encrypted);
    template <class T, class... Args>
    friend T* engine::createRef(Args&&... args);

private:
    std::string serialized() const;
    bool writeText(const std::string& json) const;

    Document document_;
    std::string fileName_;
    bool encrypted_ = false;
    bool damagedOnDisk_ = false;
};
