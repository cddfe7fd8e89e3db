#include "game/toolkit/VXFileModel.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "game/toolkit/VXEncryption.h"

VXFileModel* VXFileModel::create(const std::string& fileName) {
    return engine::createRef<VXFileModel>(fileName, false);
}

bool VXFileModel::init(const std::string& fileName, bool encrypted) {
    fileName_ = fileName;
    encrypted_ = encrypted;
    document_.SetObject();
    preload();
    return true;
}

std::string VXFileModel::getFilePath() const { return engine::FileUtils::getInstance().getWritablePath() + fileName_; }

void VXFileModel::preload() {
    if (fileName_.empty()) {
        engine::log("Yo forgot to set file name");
        return;
    }
    auto& files = engine::FileUtils::getInstance();
    const std::string path = getFilePath();
    if (!files.isFileExist(path)) writeText("{}");

    const std::string stored = files.getStringFromFile(path);
    const std::string text = encrypted_ ? VXEncryption::decryptString(stored) : stored;
    document_.Parse(text.c_str(), text.size());
    if (document_.HasParseError() || !document_.IsObject()) {
        engine::log("invalida data");
        document_.SetObject();
        damagedOnDisk_ = !stored.empty();
    }
}

std::string VXFileModel::serialized() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document_.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool VXFileModel::writeText(const std::string& json) const {
    const std::string stored = encrypted_ ? VXEncryption::encryptString(json) : json;
    return engine::FileUtils::getInstance().writeStringToFile(stored, getFilePath());
}

void VXFileModel::save() {
    if (fileName_.empty()) return;
    if (damagedOnDisk_) {
        // Keep the unreadable file for a human to look at before it is replaced.
        auto& files = engine::FileUtils::getInstance();
        const auto bytes = files.getDataFromFile(getFilePath());
        if (bytes && files.writeDataToFile(bytes->data(), bytes->size(), getFilePath() + ".damaged")) {
            engine::log("%s could not be read; kept a copy as %s.damaged", fileName_.c_str(), fileName_.c_str());
        }
        damagedOnDisk_ = false;
    }
    writeText(serialized());
}

void VXFileModel::clear() {
    if (!fileName_.empty()) engine::FileUtils::getInstance().writeStringToFile("", getFilePath());
}

void VXFileModel::printData() const { engine::log("%s: %s", fileName_.c_str(), serialized().c_str()); }
