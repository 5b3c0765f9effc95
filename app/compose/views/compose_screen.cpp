#include "compose/views/compose_screen.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "base/detached_task.h"
#include "compose/editor/rich_text_editor.h"
#include "compose/state/compose_state.h"
#include "compose/views/compose_initial_content.h"
#include "compose/views/compose_recipient_row.h"
#include "compose/views/compose_subject_field.h"
#include "compose/views/compose_window_frame.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/flow_layout.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"
#include "ui/snack_bar.h"
#include "ui/toggle_switch.h"

namespace brindle {

namespace {

constexpr int kEditorMinimum = 320;
constexpr int kEditorTallFrom = 720;
constexpr int kEditorReserve = 400;

// The type a picked file is sent as, by its extension.
QString pickedMimeType(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = (dot < 0 ? name : name.mid(dot + 1)).toLower();
    static const QList<std::pair<QString, QString>> known = {
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("zip"), QStringLiteral("application/zip")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
    };
    for (const auto& [suffix, type] : known) {
        if (suffix == extension)
            return type;
    }
    return QStringLiteral("application/octet-stream");
}

// The platform's dialog; files over the limit come back without their bytes.
QCoro::Task<std::optional<QList<ComposePickedFile>>> pickWithDialog(QWidget* parent, bool multiple,
                                                                    bool imagesOnly, qint64 limit) {
    const QString filter =
        imagesOnly ? QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.webp)") : QString();
    QStringList paths;
    if (multiple)
        paths = QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
    else if (const QString path =
                 QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
             !path.isEmpty())
        paths = {path};
    if (paths.isEmpty())
        co_return std::nullopt;
    QList<ComposePickedFile> files;
    for (const QString& path : paths) {
        QFile file(path);
        ComposePickedFile picked{QFileInfo(path).fileName(), file.size(), std::nullopt};
        if (picked.size <= limit && file.open(QIODevice::ReadOnly))
            picked.content = file.readAll();
        files.append(picked);
    }
    co_return files;
}

// The clickable box that opens the file picker.
class PickerBox : public QWidget {
public:
    PickerBox(std::function<void()> pick, QWidget* parent)
        : QWidget(parent)
        , m_pick(std::move(pick)) {
        setObjectName(QStringLiteral("compose-attachment-picker"));
        setFixedHeight(56);
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 0, 16, 0);
        layout->setSpacing(8);
        layout->addStretch();
        layout->addWidget(new GlyphView(Glyph::upload, 20, KitStyle::secondaryText(), this));
        auto* text = new TranslatedText(QStringLiteral("파일을 선택해주세요"), this);
        text->setFont(KitStyle::font(14));
        layout->addWidget(text);
        layout->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(KitStyle::outline());
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(underMouse() ? KitStyle::hoverFill() : QColor(0xFA, 0xFB, 0xFD));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_pick)
            m_pick();
    }

private:
    std::function<void()> m_pick;
};

QWidget* labelledRow(const QString& label, QWidget* content, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* name = new TranslatedText(label, row);
    name->setFixedWidth(ComposeSubjectField::kLabelWidth);
    name->setFont(KitStyle::font(14, QFont::DemiBold));
    layout->addWidget(name);
    content->setParent(row);
    layout->addWidget(content, 1);
    return row;
}

TranslatedText* errorLine(QWidget* parent) {
    auto* line = new TranslatedText(QString(), parent);
    line->setFont(KitStyle::font(12));
    QPalette red = line->palette();
    red.setColor(QPalette::WindowText, AppTheme::error());
    line->setPalette(red);
    line->hide();
    return line;
}

} // namespace

ComposeScreen::ComposeScreen(ComposeRequest request, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_request(std::move(request))
    , m_onClose(std::move(onClose))
    , m_picker(pickWithDialog)
    , m_controller(AppController::of(parent)) {
    setObjectName(QStringLiteral("compose-screen"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_frame = new ComposeWindowFrame(
        m_request.draft.has_value(), [this] { startDetached(send(), QStringLiteral("Send")); },
        [this] { startDetached(saveDraft(), QStringLiteral("Draft save")); }, [this] { close(); },
        this);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("compose-page-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("compose-page"));
    page->setAutoFillBackground(true);
    page->setPalette(white);
    m_scroll->setWidget(page);

    const QString account =
        m_controller ? m_controller->state<AccountState>().accountAddress : QString();
    const bool blank = !m_request.source && !m_request.draft;
    m_to = new ComposeRecipientRow(QStringLiteral("받는 사람"),
                                   initialComposeRecipients(m_request, account), blank, page);
    m_to->setObjectName(QStringLiteral("compose-to"));
    m_cc = new ComposeRecipientRow(
        QStringLiteral("참조"), m_request.draft ? m_request.draft->cc : QStringList(), false, page);
    m_cc->setObjectName(QStringLiteral("compose-cc"));
    m_bcc = new ComposeRecipientRow(QStringLiteral("숨은참조"),
                                    m_request.draft ? m_request.draft->bcc : QStringList(), false,
                                    page);
    m_bcc->setObjectName(QStringLiteral("compose-bcc"));

    auto* individualRow = new QWidget;
    auto* individualLayout = new QHBoxLayout(individualRow);
    individualLayout->setContentsMargins(0, 2, 0, 0);
    individualLayout->setSpacing(8);
    m_individual = new ToggleSwitch(individualRow);
    m_individual->setObjectName(QStringLiteral("compose-individual-send"));
    m_individual->setScale(0.8);
    individualLayout->addWidget(m_individual);
    auto* individualLabel = new TranslatedText(QStringLiteral("개별 발송"), individualRow);
    individualLabel->setFont(KitStyle::font(13));
    individualLayout->addWidget(individualLabel);
    individualLayout->addStretch();
    m_to->setTrailing(individualRow);

    m_subject = new ComposeSubjectField(page);

    auto* pickerBox = new PickerBox(
        [this] { startDetached(pickAttachments(), QStringLiteral("Attachment pick")); }, nullptr);
    QWidget* pickerRow = labelledRow(QStringLiteral("첨부 파일"), pickerBox, page);

    m_attachmentStrip = new QWidget(page);
    m_attachmentStrip->setObjectName(QStringLiteral("compose-attachments"));
    new FlowLayout(m_attachmentStrip, 6, 6);
    m_attachmentStrip->hide();

    auto* header = new QWidget(page);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 16);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(m_to);
    headerLayout->addWidget(m_cc);
    headerLayout->addWidget(m_bcc);
    headerLayout->addWidget(m_subject);
    headerLayout->addWidget(pickerRow);
    headerLayout->addWidget(m_attachmentStrip);

    auto* divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #dde6f2; border: none;"));

    m_editor = new RichTextEditor(page);
    m_editor->setObjectName(QStringLiteral("compose-editor"));
    m_toolbar = new RichTextToolbar(m_editor, page);
    m_toolbar->setObjectName(QStringLiteral("compose-editor-toolbar"));
    m_toolbar->setFixedHeight(kToolbarHeight);
    m_toolbar->setAttachAction(
        [this] { startDetached(pickAttachments(), QStringLiteral("Attachment pick")); });
    m_toolbar->setImageSource([self = QPointer(this)]() -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        auto pick = self->pickInlineImage();
        co_return co_await std::move(pick);
    });
    m_editor->textEdit()->setAcceptRichText(true);
    m_bodyError = errorLine(page);
    m_bodyError->setObjectName(QStringLiteral("compose-body-error"));

    auto* column = new QVBoxLayout(page);
    column->setSpacing(10);
    column->addWidget(header);
    column->addWidget(divider);
    column->addWidget(m_toolbar);
    column->addWidget(m_editor);
    column->addWidget(m_bodyError);
    column->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_frame);
    layout->addWidget(m_scroll, 1);

    followController();
    // Filled once it is in the view tree, where the account and the editor's
    // conversions are at hand.
    QMetaObject::invokeMethod(
        this, [this] { startDetached(prefill(), QStringLiteral("Compose prefill")); },
        Qt::QueuedConnection);
    retranslate();
    fitEditor();
}

ComposeScreen::~ComposeScreen() {
    m_closed = true;
}

int ComposeScreen::editorHeightFor(int available) {
    return available > kEditorTallFrom ? available - kEditorReserve : kEditorMinimum;
}

QLineEdit* ComposeScreen::subjectInput() const {
    return m_subject->input();
}

void ComposeScreen::followController() {
    if (!m_controller)
        return;
    connect(&m_controller->state<ComposeState>(), &AreaState::changed, this,
            &ComposeScreen::refreshFromController);
    refreshFromController();
}

void ComposeScreen::refreshFromController() {
    if (!m_controller)
        return;
    const ComposeState& compose = m_controller->state<ComposeState>();
    m_frame->setSending(compose.sendingMail, compose.sendDone, compose.sendTotal);
}

void ComposeScreen::setSaving(bool saving) {
    m_saving = saving;
    m_frame->setBusy(saving);
}

void ComposeScreen::fitEditor() {
    const int available = height() - m_frame->height();
    m_editor->setFixedHeight(editorHeightFor(available));
}

void ComposeScreen::retranslate() {
    m_editor->setPlaceholderText(translate(this, QStringLiteral("보낼 내용을 입력하세요.")));
}

void ComposeScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

void ComposeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitEditor();
}

void ComposeScreen::close() {
    if (m_closed)
        return;
    m_closed = true;
    if (m_onClose) {
        m_onClose();
        return;
    }
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* route = qobject_cast<OverlayRoute*>(widget)) {
            route->close();
            return;
        }
    }
}

QCoro::Task<> ComposeScreen::prefill() {
    QPointer<ComposeScreen> self(this);
    if (m_request.draft) {
        const MailListItem draft = *m_request.draft;
        m_subject->input()->setText(draftSubjectOf(draft));
        appendAttachments(loadedAttachmentsOf(draft));
        auto load = loadDraftBody(draft);
        co_await std::move(load);
    } else {
        QString quote;
        if (m_request.source) {
            const MailListItem& source = *m_request.source;
            m_subject->input()->setText(composeSubjectFor(m_request.mode, source));
            quote = composeQuoteFor(m_request.mode, source);
            if (m_request.mode == ComposeMode::forward)
                appendAttachments(loadedAttachmentsOf(source));
        }
        const MailSignatureInfo signature =
            m_controller ? m_controller->state<AccountState>().signature : MailSignatureInfo();
        auto insert = insertSignatureAndQuote(signature, quote);
        co_await std::move(insert);
    }
    if (self)
        Q_EMIT self->prefilled();
}

QCoro::Task<> ComposeScreen::insertSignatureAndQuote(MailSignatureInfo signature, QString quote) {
    QPointer<ComposeScreen> self(this);
    QString html = signature.toHtmlBlock();
    if (!quote.isEmpty())
        html += composeQuoteHtml(quote);
    auto load = replaceDocument(html, RichTextSource::foreign);
    const bool loaded = co_await std::move(load);
    if (loaded || !self)
        co_return;
    QStringList pieces;
    if (signature.enabled && !signature.text.isEmpty())
        pieces.append(signature.text);
    if (!quote.isEmpty())
        pieces.append(quote);
    insertPlainTextAtStart(pieces.join(u'\n'));
}

QCoro::Task<> ComposeScreen::loadDraftBody(MailListItem draft) {
    QPointer<ComposeScreen> self(this);
    auto load =
        replaceDocument(draft.html.value_or(QString()).trimmed(), RichTextSource::convertedMail);
    const bool loaded = co_await std::move(load);
    if (loaded || !self)
        co_return;
    insertPlainTextAtStart(draft.plainText ? *draft.plainText : draft.preview);
}

QCoro::Task<bool> ComposeScreen::replaceDocument(QString html, RichTextSource source) {
    if (html.isEmpty())
        co_return false;
    QPointer<ComposeScreen> self(this);
    try {
        auto load = m_editor->setDocumentHtml(html, source);
        co_await std::move(load);
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Compose body conversion failed: ") +
                                    QString::fromUtf8(error.what());
        co_return false;
    }
    if (self)
        m_editor->textEdit()->moveCursor(QTextCursor::Start);
    co_return true;
}

void ComposeScreen::insertPlainTextAtStart(const QString& text) {
    if (text.isEmpty())
        return;
    QTextCursor start(m_editor->textEdit()->document());
    start.insertText(text);
    m_editor->textEdit()->moveCursor(QTextCursor::Start);
}

QCoro::Task<> ComposeScreen::pickAttachments() {
    QPointer<ComposeScreen> self(this);
    if (!m_picker)
        co_return;
    auto pick = m_picker(this, true, false, kAttachmentLimit);
    const std::optional<QList<ComposePickedFile>> picked = co_await std::move(pick);
    if (!self || m_closed || !picked)
        co_return;
    QList<ComposeAttachment> accepted;
    for (const ComposePickedFile& file : *picked) {
        if (file.size > kAttachmentLimit) {
            SnackBar::showMessage(
                this, file.name +
                          translate(this, QStringLiteral("은 10MB를 초과해 첨부할 수 없습니다.")));
            continue;
        }
        if (!file.content || file.content->isEmpty())
            continue;
        accepted.append({file.name, *file.content, pickedMimeType(file.name)});
    }
    appendAttachments(accepted);
}

QCoro::Task<std::optional<QString>> ComposeScreen::pickInlineImage() {
    QPointer<ComposeScreen> self(this);
    if (!m_picker)
        co_return std::nullopt;
    auto pick = m_picker(this, false, true, kAttachmentLimit);
    const std::optional<QList<ComposePickedFile>> picked = co_await std::move(pick);
    if (!picked || picked->isEmpty())
        co_return std::nullopt;
    const ComposePickedFile& file = picked->front();
    if (file.size > kAttachmentLimit) {
        if (self)
            SnackBar::showMessage(
                self,
                translate(self, QStringLiteral("본문 이미지는 10MB 이하만 추가할 수 있습니다.")));
        co_return std::nullopt;
    }
    if (!file.content || file.content->isEmpty())
        co_return std::nullopt;
    co_return QStringLiteral("data:") + pickedMimeType(file.name) + QStringLiteral(";base64,") +
        QString::fromLatin1(file.content->toBase64());
}

void ComposeScreen::appendAttachments(const QList<ComposeAttachment>& added) {
    if (added.isEmpty())
        return;
    m_attachments.append(added);
    showAttachments();
    Q_EMIT attachmentsChanged();
}

void ComposeScreen::removeAttachment(int index) {
    if (index < 0 || index >= m_attachments.size())
        return;
    m_attachments.removeAt(index);
    showAttachments();
    Q_EMIT attachmentsChanged();
}

void ComposeScreen::showAttachments() {
    QLayout* strip = m_attachmentStrip->layout();
    while (QLayoutItem* item = strip->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int index = 0; index < m_attachments.size(); ++index) {
        auto* chip = new QWidget(m_attachmentStrip);
        chip->setObjectName(QStringLiteral("compose-attachment-chip"));
        chip->setStyleSheet(QStringLiteral(
            "#compose-attachment-chip { background: #edf4ff; border-radius: 14px; }"));
        chip->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QHBoxLayout(chip);
        layout->setContentsMargins(10, 4, 4, 4);
        layout->setSpacing(6);
        layout->addWidget(new GlyphView(Glyph::attachment, 16, KitStyle::secondaryText(), chip));
        auto* name = new QLabel(m_attachments[index].fileName, chip);
        name->setTextFormat(Qt::PlainText);
        name->setFont(KitStyle::font(13));
        layout->addWidget(name);
        auto* remove = new QToolButton(chip);
        remove->setIcon(iconFor(Glyph::close));
        remove->setIconSize(QSize(14, 14));
        remove->setAutoRaise(true);
        connect(remove, &QToolButton::clicked, this, [this, index] { removeAttachment(index); });
        layout->addWidget(remove);
        strip->addWidget(chip);
    }
    m_attachmentStrip->setVisible(!m_attachments.isEmpty());
}

} // namespace brindle
