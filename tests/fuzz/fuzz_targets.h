// Every reader of the program fed arbitrary bytes, and the document checked
// afterwards. libFuzzer runs these (tests/fuzz/fuzz_main.cpp), and a CTest
// replays the seed corpus and every input that once broke a reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "model/workspace.h"

namespace pw::fuzz {

struct Target {
    const char* name;
    // Runs the reader on the bytes; returns the broken rule, or an empty text.
    std::function<std::string(const std::uint8_t* data, std::size_t size)> run;
};

// One target for every kind of file with a reader, named by its key ("fnt",
// "proj", "png", ...), and "picture" for the font picture import.
std::span<const Target> targets();
const Target* findTarget(const std::string& name);

// The document's rules: pixels 0 or 1, set and view cells -1 or 0..127,
// register values 0..255, a valid selection. Returns the first broken one.
std::string checkDocument(const Workspace& ws);

}  // namespace pw::fuzz
