#pragma once

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QRandomGenerator>
#include <QString>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "compose/editor/rich_text_editor.h"
#include "support/run_task.h"

namespace brindle::test {

// A PNG of noise, which does not compress: `side` 1860 gives about 10 MB.
inline QByteArray noisePng(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator generator(7);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        generator.fillRange(line, side);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);
    return bytes;
}

inline QString dataUrl(const QByteArray& png) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// An editor in a window of its own, shown so that the document lays out and paints.
struct EditorWindow {
    QWidget window;
    RichTextEditor* editor = new RichTextEditor(&window);
    RichTextToolbar* toolbar = new RichTextToolbar(editor, &window);

    explicit EditorWindow(int width = 900) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(toolbar);
        layout->addWidget(editor);
        window.resize(width, 480);
        window.show();
        QApplication::processEvents();
    }

    void load(const QString& html, RichTextSource source = RichTextSource::convertedMail) {
        runTask(editor->setDocumentHtml(html, source));
        paint();
    }
    // Lays out and paints, which asks the document for every image it shows.
    void paint() {
        QApplication::processEvents();
        editor->grab();
        QApplication::processEvents();
    }
    // Through the clipboard, as the user pastes.
    void paste(QMimeData* data) {
        QApplication::clipboard()->setMimeData(data);
        editor->textEdit()->paste();
        QApplication::processEvents();
    }
    QTextDocument& document() const { return *editor->textEdit()->document(); }
};

} // namespace brindle::test
