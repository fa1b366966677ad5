// The real CPC files the end-to-end selection benchmarks select, from the folder of real files
// when it is at hand: every snapshot and screen file in it, each selected in the hardware view
// and, as its baseline in the same run, in the designed view.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessel::bench {

// TESSEL_REAL_FIXTURES from the environment, else the folder the build was configured with.
std::filesystem::path realFilesFolder();

// The .sna and .scr files in it (any letter case), by name; empty when the folder is absent.
const std::vector<std::string>& realFileNames();

// "SelectHardware/NAME" and "SelectDesigned/NAME" for each of them; before the benchmarks run.
void registerSelectionBenchmarks();

}  // namespace tessel::bench
