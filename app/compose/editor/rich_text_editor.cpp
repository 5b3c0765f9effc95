#include "compose/editor/rich_text_editor.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/detached_task.h"
#include "message_view/mail_html_sanitizer.h"

namespace brindle {

namespace {

QString importable(const QString& html, RichTextSource source) {
    return source == RichTextSource::foreign ? sanitizeMailHtml(html) : html;
}

} // namespace

RichTextEditor::RichTextEditor(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QTextEdit(this)) {
    m_edit->setAcceptRichText(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    connect(m_edit, &QTextEdit::textChanged, this, &RichTextEditor::contentChanged);
}

void RichTextEditor::setPlaceholderText(const QString& text) {
    m_edit->setPlaceholderText(text);
}

QCoro::Task<> RichTextEditor::setDocumentHtml(QString html, RichTextSource source) {
    m_edit->setHtml(importable(html, source));
    co_return;
}

QCoro::Task<> RichTextEditor::insertHtml(QString html, RichTextSource source) {
    m_edit->textCursor().insertHtml(importable(html, source));
    co_return;
}

void RichTextEditor::insertImage(const QString& dataUrl) {
    m_edit->textCursor().insertHtml(
        QStringLiteral("<img src=\"%1\">").arg(dataUrl.toHtmlEscaped()));
}

QString RichTextEditor::toHtml() const {
    return m_edit->toHtml();
}

QString RichTextEditor::toPlainText() const {
    QString text = m_edit->toPlainText().remove(QChar(0xFFFC));
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    return text.remove(trailing);
}

bool RichTextEditor::isEmpty() const {
    return m_edit->document()->isEmpty();
}

RichTextToolbar::RichTextToolbar(RichTextEditor* editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_attach(new QToolButton(this))
    , m_image(new QToolButton(this)) {
    m_attach->setObjectName(QStringLiteral("richTextAttach"));
    m_attach->setToolTip(QStringLiteral("파일 첨부"));
    m_image->setObjectName(QStringLiteral("richTextImage"));
    m_image->setToolTip(QStringLiteral("본문 이미지"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_attach);
    layout->addWidget(m_image);
    layout->addStretch();
    connect(m_attach, &QToolButton::clicked, this, [this] {
        if (m_attachAction)
            m_attachAction();
    });
    connect(m_image, &QToolButton::clicked, this, [this] {
        if (!m_imageSource)
            return;
        auto insert =
            [](QPointer<RichTextToolbar> self,
               std::function<QCoro::Task<std::optional<QString>>()> source) -> QCoro::Task<> {
            auto picked = source();
            const std::optional<QString> url = co_await picked;
            if (self && url)
                self->m_editor->insertImage(*url);
        };
        startDetached(insert(QPointer(this), m_imageSource), QStringLiteral("image insert"));
    });
}

void RichTextToolbar::setAttachAction(std::function<void()> action) {
    m_attachAction = std::move(action);
}

void RichTextToolbar::setImageSource(std::function<QCoro::Task<std::optional<QString>>()> source) {
    m_imageSource = std::move(source);
}

} // namespace brindle
