/*
 * Packs animation text into a container and unpacks it again. Build compresses the text, describes
 * the result in a header, compresses that header separately and lets FileData::Save join the two
 * behind a 3-byte start. Loading runs the other way and must read the header first, because the
 * payload's length is stored there. Parsing errors travel as AnimLoadError up to SaveSystem::Load,
 * which logs them and returns false; callers of FileData::Load have to catch them themselves.
 */
#include "game/animation/SaveSystem.h"

#include <ctime>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/animation/AnimLoadError.h"
#include "game/animation/Base64.h"
#include "game/animation/CLZF2.h"
#include "game/animation/V_Animation.h"

namespace V_AnimationSystem {
namespace {
constexpr const char* HEADER_TOKEN = "#HEADER#";

// The text is ASCII: anything else becomes "?".
std::string ToAscii(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) > 127) c = '?';
    return text;
}

std::string Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    // Gives local time as 17 characters, day first with a two-digit year, which fits the buffer
    // with its terminator.
    std::strftime(buffer, sizeof buffer, "%d-%m-%y_%H-%M-%S", &local);
    return buffer;
}
}  // namespace

SaveSystem::HeaderData SaveSystem::HeaderData::Generate(const std::string& saveContent, const std::string& date) {
    HeaderData header;
    // Counts the payload as stored, after compression and Base64, not the original text;
    // FileData::Load cuts the payload out by this number.
    header.saveByteLength = static_cast<int>(saveContent.size());
    header.animationVersion = V_Animation::version;
    header.headerDataVersion = "1.00";
    header.date = date.empty() ? Now() : date;
    return header;
}

std::string SaveSystem::HeaderData::Save() const {
    // HeaderData::Load picks the fields by position, so this order and its indices have to change
    // together.
    return std::to_string(saveByteLength) + HEADER_TOKEN + animationVersion + HEADER_TOKEN + date + HEADER_TOKEN +
           headerDataVersion;
}

SaveSystem::HeaderData SaveSystem::HeaderData::Load(const std::string& header) {
    std::vector<std::string> f = V_Animation::SplitString(header, HEADER_TOKEN);
    if (f.size() < 4) throw AnimLoadError("header has " + std::to_string(f.size()) + " of 4 fields");
    HeaderData data;
    data.saveByteLength = V_Animation::ParseIntStrict(f[0], "payload length");
    if (data.saveByteLength < 0) throw AnimLoadError("payload length is negative");
    data.animationVersion = f[1];
    data.date = f[2];
    data.headerDataVersion = f[3];
    return data;
}

std::string SaveSystem::FileData::Save(FileType fileType, const std::string& compressedHeader,
                                       const std::string& compressedSave) {
    std::string bytes;
    bytes += static_cast<char>(fileType);
    // The header length is stored low byte first: 300 (0x012C) is written as 0x2C, 0x01.
    auto length = static_cast<std::uint16_t>(static_cast<std::int16_t>(compressedHeader.size()));
    bytes += static_cast<char>(length & 0xFF);
    bytes += static_cast<char>(length >> 8);
    return bytes + compressedHeader + compressedSave;
}

SaveSystem::FileData SaveSystem::FileData::Load(const std::string& bytes) {
    if (bytes.size() < 3) throw AnimLoadError("file is " + std::to_string(bytes.size()) + " bytes, shorter than its 3-byte start");
    FileData data;
    data.fileType = static_cast<FileType>(static_cast<std::uint8_t>(bytes[0]));
    auto headerLength = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[1]) |
                                                                             (static_cast<unsigned char>(bytes[2]) << 8)));
    if (headerLength < 0) throw AnimLoadError("header length is negative");
    // The header starts after one type byte and two length bytes. The checks come before each
    // substr, so a cut-off file is reported rather than silently shortened.
    std::size_t headerEnd = 3 + static_cast<std::size_t>(headerLength);
    if (headerEnd > bytes.size()) throw AnimLoadError("file is truncated inside its header");
    data.headerData = HeaderData::Load(GetUnCompressedString(bytes.substr(3, headerLength)));
    std::size_t saveLength = static_cast<std::size_t>(data.headerData.saveByteLength);
    // Bytes after the payload are tolerated and ignored. A payload length of 0 passes too and
    // gives an empty save.
    if (headerEnd + saveLength > bytes.size()) throw AnimLoadError("file is truncated inside its payload");
    data.save = GetUnCompressedString(bytes.substr(headerEnd, saveLength));
    return data;
}

bool SaveSystem::Load(const std::string& bytes, FileData& fileData) {
    try {
        fileData = FileData::Load(bytes);
        return true;
    } catch (const AnimLoadError& error) {
        Engine::Log::Error(std::string("Load Failed: ") + error.what());
        // Resets the result, so no earlier contents survive a failed parse.
        fileData = FileData{};
        return false;
    }
}

bool SaveSystem::LoadFile(const std::string& fullFilePath, FileData& fileData) {
    std::string bytes;
    // An unreadable file returns before Load runs, which leaves fileData as the caller passed it.
    if (!Engine::Resources::ReadFile(fullFilePath, bytes)) {
        Engine::Log::Error("Load Failed: cannot read " + fullFilePath);
        return false;
    }
    return Load(bytes, fileData);
}

bool SaveSystem::LoadFile(const std::string& folderPath, const std::string& file, FileData& fileData) {
    // The two parts are joined as they are, so folderPath must bring its own trailing separator.
    return LoadFile(folderPath + file, fileData);
}

std::string SaveSystem::Build(FileType fileType, const std::string& saveString, const std::string& date) {
    std::string payload = GetCompressedString(saveString);
    // The header needs the finished payload, since it records that string's length.
    HeaderData header = HeaderData::Generate(payload, date);
    return FileData::Save(fileType, GetCompressedString(header.Save()), payload);
}

bool SaveSystem::Save(const std::string& fullSavePath, FileType fileType, const std::string& saveString,
                      std::string& fileSaveBytes, const std::string& date) {
    // Filled before the write, so the caller holds the container bytes even when this returns
    // false.
    fileSaveBytes = Build(fileType, saveString, date);
    std::string error;
    if (!Engine::AtomicFile::Write(fullSavePath, fileSaveBytes, error)) {
        Engine::Log::Error("Save Failed: " + error);
        return false;
    }
    return true;
}

bool SaveSystem::Save(const std::string& folderPath, const std::string& saveName, FileType fileType,
                      const std::string& saveString) {
    std::string bytes;
    return Save(folderPath + saveName, fileType, saveString, bytes);
}

// Order matters: LZF output is binary, and Base64 turns it into plain text last.
// GetUnCompressedString undoes the steps in reverse, and either of its decoders may throw
// AnimLoadError.
std::string SaveSystem::GetCompressedString(const std::string& save) { return Base64::Encode(CLZF2::Compress(ToAscii(save))); }

std::string SaveSystem::GetUnCompressedString(const std::string& save) {
    return ToAscii(CLZF2::Decompress(Base64::Decode(save)));
}

}  // namespace V_AnimationSystem
