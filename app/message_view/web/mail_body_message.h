#pragma once

#include <QString>
#include <QUrl>

namespace brindle {

// What the page reports to the body view: its content height, or a clicked link.
struct MailBodyMessage {
    enum class Kind { ignored, height, link };

    Kind kind = Kind::ignored;
    double height = 0;
    QUrl url;

    // A JSON text {type: "height", value} or {type: "link", url}; a bare number (JSON
    // or decimal text) is a height. A link is kept only for http, https and mailto;
    // everything else is ignored.
    static MailBodyMessage read(const QString& text);
    // True for the addresses that go to the system's opener: http, https, mailto.
    static bool isOpenable(const QUrl& url);
};

} // namespace brindle
