#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace brindle::engine {

using Bytes = std::vector<std::uint8_t>;

// One value that the method codec carries: null, bool, integer, real, text (UTF-8
// bytes, carried unchanged), byte array, list or map (ordered by key).
class CodecValue {
public:
    using List = std::vector<CodecValue>;
    using Map = std::map<CodecValue, CodecValue>;

    CodecValue() = default;
    CodecValue(std::nullptr_t) {}
    CodecValue(bool value)
        : m_value(value) {}
    CodecValue(int value)
        : m_value(std::int64_t{value}) {}
    CodecValue(std::int64_t value)
        : m_value(value) {}
    CodecValue(double value)
        : m_value(value) {}
    CodecValue(const char* text)
        : m_value(std::string(text)) {}
    CodecValue(std::string text)
        : m_value(std::move(text)) {}
    CodecValue(Bytes bytes)
        : m_value(std::move(bytes)) {}
    CodecValue(List list)
        : m_value(std::move(list)) {}
    CodecValue(Map map)
        : m_value(std::move(map)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<std::string>(m_value); }
    bool isBytes() const { return std::holds_alternative<Bytes>(m_value); }
    bool isList() const { return std::holds_alternative<List>(m_value); }
    bool isMap() const { return std::holds_alternative<Map>(m_value); }

    // Typed access; the caller checks the kind first.
    bool toBool() const { return std::get<bool>(m_value); }
    std::int64_t toInt() const { return std::get<std::int64_t>(m_value); }
    double toReal() const { return std::get<double>(m_value); }
    const std::string& toText() const { return std::get<std::string>(m_value); }
    const Bytes& toBytes() const { return std::get<Bytes>(m_value); }
    const List& toList() const { return std::get<List>(m_value); }
    const Map& toMap() const { return std::get<Map>(m_value); }

    // A number of either kind as a real; `fallback` for anything else.
    double numberOr(double fallback) const;
    // Only the boolean true: a flag that is missing or of another kind is off.
    bool isTrue() const { return isBool() && toBool(); }
    // The entry of a map under a text key; null when absent or not a map.
    const CodecValue& at(const std::string& key) const;

    friend bool operator==(const CodecValue& a, const CodecValue& b) {
        return a.m_value == b.m_value;
    }
    friend bool operator<(const CodecValue& a, const CodecValue& b) {
        return a.m_value < b.m_value;
    }

    using Storage =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, List, Map>;
    const Storage& storage() const { return m_value; }

private:
    Storage m_value;
};

} // namespace brindle::engine
