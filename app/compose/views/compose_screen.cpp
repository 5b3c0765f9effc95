/*
 * Assembles the compose form and keeps it in step with the application's state. The constructor
 * builds the window bar and a scrolling page, subscribes to the compose and mailbox states, and
 * queues prefill, which loads the subject, attachments and body for the request. Picked and
 * carried-over files meet in m_attachments, from which the chips are redrawn after each change.
 * Work that waits runs in coroutines, which check a QPointer before they touch the screen again,
 * since it can be destroyed meanwhile.
 */
#include "compose/views/compose_screen.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "base/detached_task.h"
#include "compose/editor/rich_text_editor.h"
#include "compose/state/compose_state.h"
#include "compose/views/attachment_picker_area.h"
#include "compose/views/compose_attachment_list.h"
#include "compose/views/compose_attachment_picking.h"
#include "compose/views/compose_initial_content.h"
#include "compose/views/compose_subject_field.h"
#include "compose/views/compose_window_frame.h"
#include "compose/views/recipient_chip_field.h"
#include "compose/views/recipient_suggestions.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "mailbox/state/mailbox_state.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"
#include "ui/toggle_switch.h"

namespace brindle {

namespace {

// The three numbers belong together: 720 - 400 = 320, so the editor's height grows from the
// minimum without a jump when the threshold is passed.
constexpr int kEditorMinimum = 320;
constexpr int kEditorTallFrom = 720;
constexpr int kEditorReserve = 400;

// A hidden, empty line in the error colour; the caller places it, and sets and shows its text when
// there is something to report.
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
    , m_picker(pickFilesWithData)
    , m_controller(AppController::of(parent)) {
    // The controller found from the parent can be null, so the uses of it in this file are guarded
    // and fall back to empty values.
    setObjectName(QStringLiteral("compose-screen"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The bar's callbacks can't wait for a coroutine, so send and saveDraft are started detached,
    // with a name for each task.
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
    const QStringList suggestions = currentSuggestions();
    // True for a new message, with nothing to answer and no draft to continue.
    const bool blank = !m_request.source && !m_request.draft;
    // Created without a parent, then handed to the To field together with its caption.
    m_individual = new ToggleSwitch;
    m_individual->setObjectName(QStringLiteral("compose-individual-send"));
    m_individual->setScale(0.8);
    m_to = new RecipientChipField(QStringLiteral("compose-to"), QStringLiteral("받는 사람"),
                                  suggestions, initialComposeRecipients(m_request, account), blank,
                                  m_individual, QStringLiteral("개별 발송"), page);
    m_cc = new RecipientChipField(QStringLiteral("compose-cc"), QStringLiteral("참조"), suggestions,
                                  m_request.draft ? m_request.draft->cc : QStringList(), false,
                                  nullptr, std::nullopt, page);
    m_bcc = new RecipientChipField(
        QStringLiteral("compose-bcc"), QStringLiteral("숨은참조"), suggestions,
        m_request.draft ? m_request.draft->bcc : QStringList(), false, nullptr, std::nullopt, page);

    m_subject = new ComposeSubjectField(page);

    auto* picker = new AttachmentPickerArea(page);
    connect(picker, &AttachmentPickerArea::pickRequested, this,
            [this] { startDetached(pickAttachments(), QStringLiteral("Attachment pick")); });
    m_attachmentList = new ComposeAttachmentList(page);
    m_attachmentList->setObjectName(QStringLiteral("compose-attachments"));
    m_attachmentList->hide();
    connect(m_attachmentList, &ComposeAttachmentList::removeRequested, this,
            &ComposeScreen::removeAttachment);

    auto* header = new QWidget(page);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 16);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(m_to);
    headerLayout->addWidget(m_cc);
    headerLayout->addWidget(m_bcc);
    headerLayout->addWidget(m_subject);
    headerLayout->addWidget(picker);
    headerLayout->addWidget(m_attachmentList);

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
    // Captures a QPointer, not this, because the source is a coroutine that may be called when the
    // screen is already gone. It then yields no image.
    m_toolbar->setImageSource([self = QPointer(this)]() -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        auto pick = self->pickInlineImage();
        co_return co_await std::move(pick);
    });
    m_bodyError = errorLine(page);
    m_bodyError->setObjectName(QStringLiteral("compose-body-error"));

    auto* column = new QVBoxLayout(page);
    column->setSpacing(10);
    column->addWidget(header);
    column->addWidget(divider);
    column->addWidget(m_toolbar);
    column->addWidget(m_editor);
    column->addWidget(m_bodyError);
    // Takes up spare height, so that the fixed-height editor and the rows above it stay at the top
    // of the page.
    column->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_frame);
    layout->addWidget(m_scroll, 1);

    // Must follow the creation of the bar and the three address fields: it updates the bar at
    // once, and a mailbox change writes to the fields.
    followController();
    // Filled once it is in the view tree, where the account and the editor's
    // conversions are at hand.
    QMetaObject::invokeMethod(
        this, [this] { startDetached(prefill(), QStringLiteral("Compose prefill")); },
        Qt::QueuedConnection);
    retranslate();
    // Needs the bar, the editor and the page's layout, which it reads without checks, so it comes
    // last.
    fitEditor();
}

int ComposeScreen::editorHeightFor(int available) {
    // 900 pixels of room give an editor of 500; at 720 or less it is 320 and the page scrolls.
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
    // Suggestions are drawn from the messages the mailbox state holds, so each change there
    // recomputes them for the three address fields.
    connect(&m_controller->state<MailboxState>(), &AreaState::changed, this, [this] {
        const QStringList suggestions = currentSuggestions();
        for (RecipientChipField* field : {m_to, m_cc, m_bcc})
            field->setSuggestions(suggestions);
    });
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
    // The room left under the bar. The editor gets a fixed height from it, so that a long text
    // doesn't push the page's layout around.
    const int available = height() - m_frame->height();
    m_editor->setFixedHeight(editorHeightFor(available));
    const QMargins insets = m_frame->sideInsets();
    // The bar decides the side margins, but the right one never falls below 12: an inset of 0
    // gives 12, one of 20 stays 20.
    const int right = std::max(insets.right(), 12);
    m_scroll->widget()->layout()->setContentsMargins(insets.left(), 16, right, 24);
}

void ComposeScreen::retranslate() {
    // The editor holds the placeholder as finished text, so it has to be translated and set again
    // after a locale change.
    m_editor->setPlaceholderText(translate(this, QStringLiteral("보낼 내용을 입력하세요.")));
}

void ComposeScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        retranslate();
        showToError();
    }
}

void ComposeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar's width decides its height and insets before the editor's room is known.
    m_frame->resize(width(), m_frame->height());
    fitEditor();
}

void ComposeScreen::close() {
    // Set before the callback runs, so a second close request, even one made from inside it, does
    // nothing. pickAttachments reads the flag too.
    if (m_closed)
        return;
    m_closed = true;
    if (m_onClose) {
        m_onClose();
        return;
    }
    // Without a callback, the nearest OverlayRoute among the ancestors is closed; if there is
    // none, nothing happens.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* route = qobject_cast<OverlayRoute*>(widget)) {
            route->close();
            return;
        }
    }
}

// Fills the form in one of two ways. A draft brings its own subject, attachments and body, and
// gets no new signature or quote. Otherwise the signature is inserted, with the quote after it
// when there is a source. The subject and attachments are set before the first wait, the body
// after it.
QCoro::Task<> ComposeScreen::prefill() {
    QPointer<ComposeScreen> self(this);
    if (m_request.draft) {
        // A copy in the coroutine's frame, which doesn't depend on the request staying as it is.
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
            // A reply leaves the source's files behind; a forward carries over those already
            // loaded.
            if (m_request.mode == ComposeMode::forward)
                appendAttachments(loadedAttachmentsOf(source));
        }
        const MailSignatureInfo signature =
            m_controller ? m_controller->state<AccountState>().signature : MailSignatureInfo();
        auto insert = insertSignatureAndQuote(signature, quote);
        co_await std::move(insert);
    }
    // Emitted even when the body conversion failed and plain text was used, but not once the
    // screen is gone.
    if (self)
        Q_EMIT self->prefilled();
}

// Tries the HTML form first and falls back to plain text when there is no HTML or its conversion
// failed. The arguments are taken by value, because references could dangle while the coroutine is
// suspended.
QCoro::Task<> ComposeScreen::insertSignatureAndQuote(MailSignatureInfo signature, QString quote) {
    QPointer<ComposeScreen> self(this);
    QString html = signature.toHtmlBlock();
    if (!quote.isEmpty())
        html += composeQuoteHtml(quote);
    auto load = replaceDocument(html, RichTextSource::foreign);
    const bool loaded = co_await std::move(load);
    if (loaded || !self)
        co_return;
    // The quote begins with line breaks of its own, so joining with one more leaves blank lines
    // between the signature and it. With neither piece the text is empty and nothing is inserted.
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
    // The preview is used only when the draft has no plain text at all; plain text that is present
    // but empty inserts nothing.
    insertPlainTextAtStart(draft.plainText ? *draft.plainText : draft.preview);
}

// Returns false for empty HTML or a failed conversion, which tells the caller to insert plain text
// instead. True doesn't mean that the screen still exists, so callers check their own QPointer as
// well.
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
    // Puts the cursor above the signature and quote, where the user starts to write.
    if (self)
        m_editor->textEdit()->moveCursor(QTextCursor::Start);
    co_return true;
}

void ComposeScreen::insertPlainTextAtStart(const QString& text) {
    if (text.isEmpty())
        return;
    // A new cursor on the document stands at position 0, so the text goes in front of whatever is
    // there and replaces nothing. The editor's own cursor is then moved back above it.
    QTextCursor start(m_editor->textEdit()->document());
    start.insertText(text);
    m_editor->textEdit()->moveCursor(QTextCursor::Start);
}

QCoro::Task<> ComposeScreen::pickAttachments() {
    QPointer<ComposeScreen> self(this);
    if (!m_picker)
        co_return;
    auto pick = m_picker(this, true, kMaxComposeFileBytes, PickFileKind::any);
    const std::optional<QList<PickedFile>> picked = co_await std::move(pick);
    // A closed screen can outlive close() for a while; files picked for it are dropped without
    // messages about their size.
    if (!self || m_closed || !picked)
        co_return;
    appendAttachments(acceptPickedAttachments(this, *picked));
}

QCoro::Task<std::optional<QString>> ComposeScreen::pickInlineImage() {
    // Touches no member after the wait, so it needs no QPointer here; pickComposeInlineImage
    // watches the widget itself.
    auto pick = pickComposeInlineImage(this);
    co_return co_await std::move(pick);
}

void ComposeScreen::appendAttachments(const QList<ComposeAttachment>& added) {
    if (added.isEmpty())
        return;
    // Adds to what is there, so several picks and carried-over files add up. The same file picked
    // twice appears twice.
    m_attachments.append(added);
    showAttachments();
}

void ComposeScreen::removeAttachment(int index) {
    // The index comes from a chip's signal, and removeAt requires one inside the list.
    if (index < 0 || index >= m_attachments.size())
        return;
    m_attachments.removeAt(index);
    showAttachments();
}

void ComposeScreen::showAttachments() {
    // The chips are rebuilt from the full list, which keeps their indexes equal to the positions
    // in m_attachments that removeAttachment relies on. An empty list hides the strip, so it
    // leaves no gap in the header.
    m_attachmentList->setAttachments(m_attachments);
    m_attachmentList->setVisible(!m_attachments.isEmpty());
}

QStringList ComposeScreen::currentSuggestions() const {
    if (!m_controller)
        return {};
    return recipientSuggestions(m_controller->state<MailboxState>().messages,
                                m_controller->state<AccountState>().accountAddress);
}

} // namespace brindle
