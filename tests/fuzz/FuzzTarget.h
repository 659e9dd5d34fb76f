#pragma once
// Every parser of outside data has a fuzz target: one function that takes arbitrary bytes and must
// neither crash nor corrupt memory. Built with clang and ROLLFIRE_FUZZ=ON they are libFuzzer
// programs; otherwise FuzzDriver.cpp runs each over its seed corpus and deterministic mutations of
// it, as a test.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
