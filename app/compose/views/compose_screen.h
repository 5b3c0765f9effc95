#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "compose/editor/rich_text_editor.h"
#include "compose/model/compose_data.h"
#include "mailbox/model/compose_request.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace brindle {

class AppController;
class ComposeRecipientRow;
class ComposeSubjectField;
class ComposeWindowFrame;
class ToggleSwitch;
class TranslatedText;
struct MailSignatureInfo;

// A file the picker returned: its content only when it was within the caller's limit.
struct ComposePickedFile {
    QString name;
    qint64 size = 0;
    std::optional<QByteArray> content;
};

// The compose window: recipients, subject, attachments and the rich-text body under
// its title bar, as the home's panel or as a dialog. It starts from its request (a
// draft, a reply or forward, or nothing) and sends or stores what the user wrote.
class ComposeScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 kAttachmentLimit = 10 * 1024 * 1024;
    static constexpr int kToolbarHeight = 38;

    // Files the user picked (several, or one image), each read only within `limit`;
    // none when cancelled.
    using FilePicker = std::function<QCoro::Task<std::optional<QList<ComposePickedFile>>>(
        QWidget* parent, bool multiple, bool imagesOnly, qint64 limit)>;

    // Without `onClose` the screen closes the dialog route it sits in.
    ComposeScreen(ComposeRequest request, std::function<void()> onClose = {},
                  QWidget* parent = nullptr);
    ~ComposeScreen() override;

    void setFilePicker(FilePicker picker) { m_picker = std::move(picker); }

    // The editor box's height for the height below the title bar.
    static int editorHeightFor(int available);

    // No confirmation and nothing saved.
    void close();
    QCoro::Task<> pickAttachments();
    QCoro::Task<std::optional<QString>> pickInlineImage();
    ComposeData collectComposeData(QStringList to);
    QCoro::Task<> send();
    QCoro::Task<> saveDraft();

    const QList<ComposeAttachment>& attachments() const { return m_attachments; }
    void removeAttachment(int index);
    RichTextEditor* editor() const { return m_editor; }
    QLineEdit* subjectInput() const;
    bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void attachmentsChanged();
    // The form was filled from its request.
    void prefilled();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> prefill();
    QCoro::Task<> insertSignatureAndQuote(MailSignatureInfo signature, QString quote);
    QCoro::Task<> loadDraftBody(MailListItem draft);
    // False when there is no HTML or the editor could not take it.
    QCoro::Task<bool> replaceDocument(QString html, RichTextSource source);
    void insertPlainTextAtStart(const QString& text);
    void appendAttachments(const QList<ComposeAttachment>& added);
    void showAttachments();
    void retranslate();
    void setBodyError(const std::optional<QString>& korean);
    void followController();
    void refreshFromController();
    void fitEditor();
    void setSaving(bool saving);

    ComposeRequest m_request;
    std::function<void()> m_onClose;
    FilePicker m_picker;
    QPointer<AppController> m_controller;
    ComposeWindowFrame* m_frame;
    QScrollArea* m_scroll;
    ComposeRecipientRow* m_to;
    ComposeRecipientRow* m_cc;
    ComposeRecipientRow* m_bcc;
    ToggleSwitch* m_individual;
    ComposeSubjectField* m_subject;
    QWidget* m_attachmentStrip;
    RichTextToolbar* m_toolbar;
    RichTextEditor* m_editor;
    TranslatedText* m_bodyError;
    QList<ComposeAttachment> m_attachments;
    bool m_saving = false;
    bool m_closed = false;
};

} // namespace brindle
