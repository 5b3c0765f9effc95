/*
 * Splits a multipart/form-data body into parts and reads each part's name, file name and type from
 * its headers. parseMultipart takes the boundary from the content type, then walks the body with
 * one offset that goes from delimiter to delimiter; a body that breaks the format on the way gives
 * none, not the parts found so far. Once a part's header lines are cut out, readHeaders fills its
 * fields through parameter, which searches what headerParameters splits.
 */
#include "multipart_body.h"

#include <utility>

#include "auth_store.h"
#include "emulator_state.h"
#include "text_codec.h"

namespace emulator {

namespace {

// The name=value parameters after a header value's first token; quoted values may
// escape with a backslash.
std::vector<std::pair<std::string, std::string>> headerParameters(const std::string& value) {
    // Between rounds, at stands on the ';' before the next parameter, or is npos at the end. The
    // value form-data; name="a;b"; filename=x gives name as a;b and filename as x.
    std::vector<std::pair<std::string, std::string>> parameters;
    size_t at = value.find(';');
    while (at != std::string::npos) {
        ++at;
        size_t equals = at;
        while (equals < value.size() && value[equals] != '=' && value[equals] != ';')
            ++equals;
        const std::string name = lowerCase(trimmed(value.substr(at, equals - at)));
        std::string parameter;
        if (equals < value.size() && value[equals] == '=') {
            at = equals + 1;
            while (at < value.size() && value[at] == ' ')
                ++at;
            if (at < value.size() && value[at] == '"') {
                for (++at; at < value.size() && value[at] != '"'; ++at) {
                    // The escaped character is taken as it is, so an escaped quote does not end
                    // the value; a lone backslash at the very end is kept.
                    if (value[at] == '\\' && at + 1 < value.size())
                        ++at;
                    parameter += value[at];
                }
                at = value.find(';', at);
            } else {
                const size_t end = value.find(';', at);
                parameter = trimmed(value.substr(at, end == std::string::npos ? end : end - at));
                at = end;
            }
        } else {
            // A name without '=' is kept with an empty value.
            at = equals < value.size() ? equals : std::string::npos;
        }
        parameters.emplace_back(name, std::move(parameter));
    }
    return parameters;
}

std::optional<std::string> parameter(const std::string& value, const std::string& name) {
    for (const auto& [key, parameterValue] : headerParameters(value)) {
        if (key == name)
            return parameterValue;
    }
    return std::nullopt;
}

void readHeaders(MultipartPart& part) {
    for (const std::string& line : part.headerLines) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = lowerCase(trimmed(line.substr(0, colon)));
        const std::string value = trimmed(line.substr(colon + 1));
        if (name == "content-type") {
            part.contentType = value;
        } else if (name == "content-disposition") {
            part.name = parameter(value, "name").value_or("");
            part.fileName = parameter(value, "filename");
            // RFC 5987's charset''percent-encoded form wins when given.
            if (auto extended = parameter(value, "filename*")) {
                const auto quote = extended->find("''");
                if (quote != std::string::npos) {
                    // The charset before the two quotes is ignored: UTF-8''a%20b.txt gives "a
                    // b.txt". If decoding fails, the plain filename stays.
                    if (auto decoded = percentDecode(extended->substr(quote + 2)))
                        part.fileName = *decoded;
                }
            }
        }
    }
}

} // namespace

std::optional<std::vector<MultipartPart>> parseMultipart(const std::string& contentType,
                                                         const std::string& body) {
    if (lowerCase(contentType).rfind("multipart/form-data", 0) != 0)
        return std::nullopt;
    const auto boundary = parameter(contentType, "boundary");
    if (!boundary || boundary->empty())
        return std::nullopt;
    const std::string delimiter = "--" + *boundary;
    // The line break before a delimiter belongs to the delimiter, so it is not part of the
    // content.
    const std::string nextDelimiter = "\r\n" + delimiter;

    size_t at = body.rfind(delimiter, 0) == 0 ? 0 : body.find(nextDelimiter);
    if (at == std::string::npos)
        return std::nullopt;
    if (at > 0)
        at += 2;
    std::vector<MultipartPart> parts;
    for (;;) {
        at += delimiter.size();
        // Two dashes after the delimiter close the body; whatever follows them is ignored.
        if (body.compare(at, 2, "--") == 0)
            return parts;
        while (at < body.size() && (body[at] == ' ' || body[at] == '\t'))
            ++at;
        if (body.compare(at, 2, "\r\n") != 0)
            return std::nullopt;
        at += 2;
        MultipartPart part;
        // Without headers, at is already on the empty line, and the content starts right after it.
        size_t contentStart = at + 2;
        if (body.compare(at, 2, "\r\n") != 0) {
            const size_t headersEnd = body.find("\r\n\r\n", at);
            if (headersEnd == std::string::npos)
                return std::nullopt;
            // The last header line ends at headersEnd, so a bound of two more lets that line in
            // and stops before the empty one.
            for (size_t line = at; line < headersEnd + 2;) {
                const size_t end = body.find("\r\n", line);
                part.headerLines.push_back(body.substr(line, end - line));
                line = end + 2;
            }
            contentStart = headersEnd + 4;
        }
        const size_t contentEnd = body.find(nextDelimiter, contentStart);
        if (contentEnd == std::string::npos)
            return std::nullopt;
        part.content = body.substr(contentStart, contentEnd - contentStart);
        readHeaders(part);
        parts.push_back(std::move(part));
        // Step over the line break so that at is on the dashes again, as the loop expects.
        at = contentEnd + 2;
    }
}

} // namespace emulator
