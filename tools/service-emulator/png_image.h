#pragma once

#include <cstdint>
#include <string>

namespace emulator {

// A PNG of one colour that darkens towards the bottom right, so previews of seeded
// files tell apart and show their orientation.
std::string shadedPng(int width, int height, uint32_t rgb);

} // namespace emulator
