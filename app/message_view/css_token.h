#pragma once

#include <QString>

namespace brindle {

// One token of CSS as the CSS Syntax rules read it, with escapes undone.
struct CssToken {
    enum class Type : quint8 {
        ident,
        function, // its name; the '(' is part of it
        atKeyword,
        hash,
        string,
        badString,
        url, // an unquoted url(...) in one token
        badUrl,
        delim,
        number,
        percentage,
        dimension,
        whitespace,
        cdo,
        cdc,
        colon,
        semicolon,
        comma,
        openSquare,
        closeSquare,
        openParen,
        closeParen,
        openCurly,
        closeCurly,
    };

    Type type = Type::delim;
    // The name, text or address; a dimension's unit; a delimiter's character.
    QString value;
    // A number's text as written (sign, digits, fraction, exponent), for numeric tokens.
    QString number;
    double numeric = 0;
    bool integer = false;
    bool idHash = false; // a hash that reads as an identifier, as `#id` selectors need

    bool is(Type other) const { return type == other; }
    bool isDelim(char16_t c) const {
        return type == Type::delim && value.size() == 1 && value[0] == c;
    }
    // An identifier or function named `lowerName`, in any case.
    bool isNamed(Type other, QLatin1StringView lowerName) const {
        return type == other && value.compare(lowerName, Qt::CaseInsensitive) == 0;
    }

    // The code points of CSS Syntax's definitions.
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool isLetter(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    static bool isIdentStart(char16_t c) {
        return isLetter(c) || c == u'_' || (c >= 0x80 && c != 0xFFFF);
    }
    static bool isIdentChar(char16_t c) { return isIdentStart(c) || isDigit(c) || c == u'-'; }
};

} // namespace brindle
