#pragma once

#include <optional>
#include <string>
#include <vector>

namespace emulator {

// One part of a multipart/form-data body, with its header lines exactly as they came.
struct MultipartPart {
    std::vector<std::string> headerLines;
    std::string name;
    std::optional<std::string> fileName; // filename*, else filename, as the client wrote it
    std::string contentType;             // "" when the part has none
    std::string content;
};

// The parts of the body, or none when it is no well-formed multipart body of that type.
std::optional<std::vector<MultipartPart>> parseMultipart(const std::string& contentType,
                                                         const std::string& body);

} // namespace emulator
