/*
 * Drives a complete editor window through loading, pasting, decoding and closing, and compares
 * what it writes as HTML and plain text with what went in. Cases that involve images let the event
 * loop run before they look, because decoding and fetching finish later than the call that starts
 * them. The draft case also takes the written HTML through message rendering and parsing. A file
 * watch and a counting HTTP server show that refused image addresses cause neither a read nor a
 * request.
 */
#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "compose/editor/rich_text_import.h"
#include "compose/model/compose_data.h"
#include "mail/mime/message_builder.h"
#include "mail/mime/mime_message.h"
#include "mailbox/session/mail_message_conversion.h"
#include "mailbox/session/outgoing_mail.h"
#include "rich_text_editor_fixture.h"
#include "support/counting_http_server.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The body of a draft after it was stored and fetched again: rendered with its
// Content-ID parts, parsed and converted as the mail screens convert it.
QString storedAndFetched(const QString& html, const QString& plainText) {
    // Needs no server: the message is rendered to bytes and those bytes are parsed again. A
    // missing HTML part gives an empty string, so a lost body shows up as a mismatch in the
    // caller.
    ComposeData data;
    data.to = QStringList{QStringLiteral("lee@brindle.test")};
    data.subject = QStringLiteral("초안");
    data.plainText = plainText;
    data.html = html;
    const auto rendered = mail::mime::MessageBuilder::render(
        buildOutgoingMail(data, data.to, QStringLiteral("kim@brindle.test"), QStringLiteral("김")));
    MailMessageHandle handle;
    handle.parsed = std::make_shared<const mail::mime::MimeMessage>(
        mail::mime::MimeMessage::parse(rendered.stored));
    return toMailListItem(handle, true).html.value_or(QString());
}

// Neighbouring characters of one format share a fragment, so two equal images side by side can
// yield a single name.
QList<QString> imageNames(const QTextDocument& document) {
    QList<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
        }
    }
    return names;
}

// Sees each open of one file (through inotify, on Linux only).
class FileOpenWatch {
public:
    explicit FileOpenWatch(const QString& path) {
#if defined(__linux__)
        // Must not block: opened() reads this descriptor when nothing has happened, which is the
        // outcome the test hopes for, and a blocking read would hang there.
        m_fd = inotify_init1(IN_NONBLOCK);
        if (m_fd >= 0 &&
            inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) < 0) {
            // Back to -1 after closing, so that watching() reports the failure and the destructor
            // does not close the descriptor twice.
            close(m_fd);
            m_fd = -1;
        }
#endif
    }
    ~FileOpenWatch() {
#if defined(__linux__)
        if (m_fd >= 0)
            close(m_fd);
#endif
    }
    // A copy would share the descriptor, and both destructors would close it.
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    // Stays false off Linux, where nothing is watched.
    bool watching() const {
        return m_fd >= 0;
    }
    // Since the last call.
    bool opened() {
#if defined(__linux__)
        // Reading takes the events off the queue, so the next call starts afresh. An event for a
        // watched file has no name and takes 16 bytes, so 256 fit in one read. An empty queue
        // makes read return -1, which counts as not opened.
        char events[4096];
        return m_fd >= 0 && read(m_fd, events, sizeof events) > 0;
#else
        return false;
#endif
    }

private:
    int m_fd = -1;
};

// Where two long texts part, for a readable failure.
std::string firstDifference(const QString& a, const QString& b) {
    // Stops at the first unequal character, or at the end of the shorter text when one begins with
    // the other. The excerpts start 40 characters earlier, but not before 0, and run for 120: a
    // difference at 100 shows characters 60 to 179.
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // Both excerpts go into one arg() call, so a %3 inside the first is not taken for the place of
    // the second.
    return QStringLiteral("at %1: \"%2\" vs \"%3\"")
        .arg(i)
        .arg(a.mid(std::max<qsizetype>(0, i - 40), 120), b.mid(std::max<qsizetype>(0, i - 40), 120))
        .toStdString();
}

// The ampersands in the address and the label, and the visible b tag in the centred paragraph,
// would change if some step escaped or unescaped once too often. The lists nest three deep, with a
// numbered one between two bulleted ones.
const QString kFormatted = QStringLiteral(
    "<p><strong>굵게</strong> <em>기울임</em> <u>밑줄</u> <s>취소선</s> "
    "<span style=\"color:#d92d20\">빨강</span> <span "
    "style=\"background-color:#fff4c2\">노랑</span> "
    "<span style=\"font-size:24px\">big</span> <a href=\"https://brindle.test/a?b=1&amp;c=2\" "
    "target=\"_blank\">링크 &amp; link</a></p>"
    "<p style=\"text-align:center\">가운데 &lt;b&gt;</p><p style=\"text-align:right\">오른쪽</p>"
    "<ul><li>하나<ol><li>1</li><li>2<ul><li>깊이</li></ul></li></ol></li><li>둘</li></ul>"
    "<p>Plain English, two<br>lines</p>");

// The image has alt text and an inline style that the editor does not keep: the draft test expects
// it back with its address and width alone.
const QString kSignature = QStringLiteral(
    "<div data-brindle-signature=\"true\" style=\"margin-top:18px\"><p>김민지 드림</p>"
    "<div style=\"margin-top:12px\"><img src=\"https://127.0.0.1:9/signature.png\" "
    "alt=\"메일 서명\" width=\"120\" style=\"display:block;width:120px;max-width:100%;"
    "height:auto;border:0\" /></div></div>");

} // namespace

TEST(RichTextEditor, ADraftComesBackAsItWasWrittenThroughTheMailServer) {
    const QByteArray png = noisePng(1860);
    // The picture has to exceed 8,388,608 bytes, or the load would not reach the cut at all.
    // Base64 makes it a third longer still.
    ASSERT_GT(png.size(), 10'000'000);
    EditorWindow first;
    // Past the sanitiser's 8 MiB cut: the image is taken out before it.
    first.load(kFormatted + QStringLiteral("<p><img src=\"%1\"></p>").arg(dataUrl(png)) +
                   kSignature,
               RichTextSource::foreign);
    // The large picture and the one in the signature. If one were lost on loading, the two outputs
    // compared at the end would agree without it.
    ASSERT_EQ(imageNames(first.document()).size(), 2);

    const QString written = first.editor->toHtml();
    EXPECT_TRUE(written.contains(QStringLiteral("<strong>굵게</strong>")));
    EXPECT_TRUE(written.contains(QStringLiteral("<img src=\"https://127.0.0.1:9/signature.png\" "
                                                "width=\"120\">")));
    EXPECT_TRUE(written.contains(QStringLiteral("<img src=\"") + dataUrl(png) + u'"'));

    // With a second window, the message is the only way from one result to the other. The
    // comparison is with the first output and not with the source, since the first load already
    // normalises, for example by dropping the alt text.
    EditorWindow second;
    second.load(storedAndFetched(written, first.editor->toPlainText()));
    const QString again = second.editor->toHtml();
    // Not EXPECT_EQ, which would print two texts of more than ten million characters on failure.
    EXPECT_TRUE(again == written) << firstDifference(again, written);
}

TEST(RichTextEditor, UnsafeImageAddressesReadNoFileAndMakeNoRequest) {
    CountingHttpServer canary;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secret.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(noisePng(8));
    file.close();
    // Starts after the file is written and closed, since writing it is an open too.
    FileOpenWatch watch(path);
#if defined(__linux__)
    ASSERT_TRUE(watch.watching());
#endif

    // Five kinds of address to refuse: a file URL, the same path bare, a network share, the
    // counting server and a Qt resource. The letters around them show that the text stays when the
    // images go.
    const QString html =
        QStringLiteral(
            "<p>a<img src=\"file://%1\"><img src=\"%1\"><img src=\"\\\\127.0.0.1\\s\\x.png\">"
            "<img src=\"%2\"><img src=\"qrc:/icons/codepoints\">b</p>")
            .arg(path, canary.url(QStringLiteral("/canary.png")).toString());
    EditorWindow window;
    window.load(html);
    EXPECT_TRUE(imageNames(window.document()).isEmpty());
    EXPECT_EQ(window.editor->toPlainText(), QStringLiteral("ab"));
    // This call also empties the event queue, so the check after the paste sees only what the
    // paste caused.
    EXPECT_FALSE(watch.opened()) << "opened by the draft";

    auto* pasted = new QMimeData;
    pasted->setHtml(html);
    window.paste(pasted);
    // A refusal gives no signal to wait for, so a stray load gets 300 ms. Painting follows because
    // Qt's text document may ask for an image only when it is laid out or drawn.
    QTest::qWait(300);
    window.paint();
    EXPECT_TRUE(imageNames(window.document()).isEmpty());
    EXPECT_FALSE(window.editor->toHtml().contains(QLatin1String("<img")))
        << window.editor->toHtml().toStdString();

    EXPECT_FALSE(watch.opened()) << "opened by the paste";
    EXPECT_TRUE(canary.requests().isEmpty());
}

TEST(RichTextEditor, DecodesADraftsImagesOffTheUiThread) {
    const QByteArray png = noisePng(1860);
    const QString html = QStringLiteral("<p>사진</p><p><img src=\"%1\"></p>").arg(dataUrl(png));
    EditorWindow window;
    int ticks = 0;
    // Fires only when this thread's event loop gets control, so ticks counts the moments at which
    // the UI could respond during the load. Stopping it right after the task keeps later events
    // out of the count.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++ticks; });
    probe.start(5);
    runTask(window.editor->setDocumentHtml(html, RichTextSource::convertedMail));
    probe.stop();
    // The UI thread kept running while the image was decoded.
    EXPECT_GT(ticks, 0);
    const QList<QString> names = imageNames(window.document());
    ASSERT_EQ(names.size(), 1);
    // The document holds only a name. The store keeps the picture under it, with the original
    // bytes beside a separate copy for display.
    const RichTextImage* image = window.editor->imageStore().find(names[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bytes, png);
    EXPECT_EQ(image->size, QSize(1860, 1860));
    // Painted at the editor's width, written as it came.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window.editor->imageStore().find(names[0])->display.width() <=
               window.editor->textEdit()->viewport()->width();
    }));
    EXPECT_TRUE(window.editor->toHtml().endsWith(QStringLiteral("<p><img src=\"") + dataUrl(png) +
                                                 QStringLiteral("\"></p>")));
}

TEST(RichTextEditor, PastesImagesWithinTheLimitHtmlSanitisedAndOtherwiseText) {
    EditorWindow window;
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), noisePng(16));
    window.paste(image);
    // Waited for, so that this picture is in the document before the next paste and the count of 2
    // below consists of it and the image from the HTML.
    ASSERT_TRUE(QTest::qWaitFor([&] { return imageNames(window.document()).size() == 1; }));

    // One byte above the limit is the smallest size to refuse. If accepted, it would raise the
    // count below to 3.
    auto* large = new QMimeData;
    large->setData(QStringLiteral("image/png"),
                   QByteArray(RichTextImport::kMaxImageBytes + 1, 'x'));
    window.paste(large);

    // Offers HTML and plain text together, and the HTML must win. The script goes with its
    // content, the click handler is dropped, and b comes out as strong.
    auto* html = new QMimeData;
    html->setHtml(QStringLiteral("<p onclick=\"x()\"><b>굵게</b><script>alert(1)</script>"
                                 "<img src='https://127.0.0.1:9/a.png?b=1&amp;c=2'></p>"));
    html->setText(QStringLiteral("not this"));
    window.paste(html);
    QTest::qWait(200);

    auto* text = new QMimeData;
    text->setText(QStringLiteral(" <i>글</i>"));
    window.paste(text);
    QTest::qWait(100);

    EXPECT_EQ(imageNames(window.document()).size(), 2);
    const QString written = window.editor->toHtml();
    // The image's address keeps its query; pasted text is only text.
    EXPECT_TRUE(written.endsWith(
        QStringLiteral("<strong>굵게</strong><img src=\"https://127.0.0.1:9/a.png?b=1&amp;c=2\"> "
                       "&lt;i&gt;글&lt;/i&gt;</p>")))
        << written.right(200).toStdString();
    EXPECT_FALSE(written.contains(QLatin1String("alert")));
    EXPECT_FALSE(written.contains(QLatin1String("not this")));
}

TEST(RichTextEditor, PlainTextLeavesOutImageMarksAndTrailingBlanks) {
    EditorWindow window;
    // Four paragraphs become two lines. The image leaves no placeholder character after the
    // second, and the blank third and fourth add no line breaks. The blanks that open the first
    // paragraph stay.
    window.load(
        QStringLiteral("<p>&nbsp; 앞 공백</p><p>끝<img src=\"%1\"></p><p>   </p><p><br></p>")
            .arg(dataUrl(noisePng(4))));
    EXPECT_EQ(window.editor->toPlainText(), QStringLiteral("  앞 공백\n끝"));
}

TEST(RichTextEditor, KeepsADraftsImageThatQtCannotShow) {
    // The data URL is well formed although its content is no picture. It has to come back
    // unchanged, or saving the draft again would lose that part.
    const QString odd = QStringLiteral("data:image/x-unknown;base64,") +
                        QString::fromLatin1(QByteArray("not an image").toBase64());
    const QString html = QStringLiteral("<p>a<img src=\"%1\"></p>").arg(odd);
    EditorWindow window;
    window.load(html);
    EXPECT_EQ(window.editor->toHtml(), html);
    // One whose data does not decode is no image at all.
    auto* pasted = new QMimeData;
    pasted->setHtml(QStringLiteral("<p><img src=\"data:image/png;base64,%%%\">b</p>"));
    window.paste(pasted);
    // Gives a wrongly accepted image time to appear. The one counted below is the image from the
    // load.
    QTest::qWait(200);
    EXPECT_EQ(imageNames(window.document()).size(), 1);
}

TEST(RichTextEditor, ClosingWhileAnImageDecodesOrLoadsTouchesNothing) {
    // There is nothing to compare here: the test passes by reaching its end without a crash.
    const QString html =
        QStringLiteral("<p><img src=\"%1\"><img src=\"https://127.0.0.1:9/x.png\"></p>")
            .arg(dataUrl(noisePng(1200)));
    auto window = std::make_unique<EditorWindow>();
    auto loading = window->editor->setDocumentHtml(html, RichTextSource::convertedMail);
    // The window goes while the task is still held, so the rest of the coroutine has to cope with
    // an editor that no longer exists. Running the task afterwards takes it to its end.
    window.reset();
    runTask(std::move(loading));
    auto fetching = std::make_unique<EditorWindow>();
    fetching->load(QStringLiteral("<p><img src=\"https://127.0.0.1:9/y.png\"></p>"));
    fetching.reset();
    // A late reply can only be delivered while the event loop runs, so it runs on after the window
    // is gone.
    QTest::qWait(200);
}
