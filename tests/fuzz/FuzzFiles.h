#pragma once
// For targets whose parser reads a file by name (content files, settings, saves): one private folder
// per fuzz process, made on first use, that serves as the content root and the application data
// folder, and a way to put an input's bytes at a path inside it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzFiles {

// The folder (created once, under /dev/shm, else $TMPDIR or /tmp); the content root and the data
// folder point at it.
const std::string& Folder();
// Writes `size` bytes to `relative` inside the folder (its parent folders made); aborts when it cannot,
// since a target that silently reads nothing would fuzz nothing.
void Put(const std::string& relative, const std::uint8_t* data, std::size_t size);

}  // namespace FuzzFiles
