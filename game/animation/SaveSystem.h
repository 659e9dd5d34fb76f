#pragma once
// The container every animation and animation type is stored in:
//   offset 0      1 byte   file kind
//   offset 1      2 bytes  L, length of the header block (signed, little-endian)
//   offset 3      L bytes  header text, compressed
//   offset 3 + L           payload text, compressed, as many bytes as the header says
// "Compressed" text is LZF of the ASCII bytes, written as Base64. The header text is the payload
// length, the animation version, the date and the header version, joined with "#HEADER#".

#include <cstdint>
#include <string>

namespace V_AnimationSystem {

class SaveSystem {
public:
    struct HeaderData {
        int saveByteLength = 0;
        std::string animationVersion;
        std::string headerDataVersion;
        std::string date;

        // `date` as "dd-MM-yy_HH-mm-ss"; empty means the local time now.
        static HeaderData Generate(const std::string& saveContent, const std::string& date = "");
        std::string Save() const;
        // Throws AnimLoadError when a field is missing or the length is not a number.
        static HeaderData Load(const std::string& header);
    };

    struct FileData {
        enum class FileType : std::uint8_t {
            Animation = 0, AnimationType = 1, UnitInfo = 2, MapSpawns = 3, GameState_Stats = 4, HollowmereSave = 5
        };
        FileType fileType = FileType::Animation;
        HeaderData headerData;
        std::string save;

        // The container bytes of an already compressed header and payload.
        static std::string Save(FileType fileType, const std::string& compressedHeader, const std::string& compressedSave);
        // Throws AnimLoadError on a truncated or corrupt container.
        static FileData Load(const std::string& bytes);
    };
    using FileType = FileData::FileType;

    // Parses a container held in memory; on failure logs "Load Failed: " with the reason.
    static bool Load(const std::string& bytes, FileData& fileData);
    static bool LoadFile(const std::string& fullFilePath, FileData& fileData);
    static bool LoadFile(const std::string& folderPath, const std::string& file, FileData& fileData);

    // Builds the container for `saveString` and writes it to the path, replacing any file.
    static bool Save(const std::string& fullSavePath, FileType fileType, const std::string& saveString,
                     std::string& fileSaveBytes, const std::string& date = "");
    static bool Save(const std::string& folderPath, const std::string& saveName, FileType fileType,
                     const std::string& saveString);
    // The container bytes without writing a file.
    static std::string Build(FileType fileType, const std::string& saveString, const std::string& date = "");

    static std::string GetCompressedString(const std::string& save);
    // Throws AnimLoadError on bad Base64 or LZF data.
    static std::string GetUnCompressedString(const std::string& save);
};

}  // namespace V_AnimationSystem
