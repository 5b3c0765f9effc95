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
#include "ui/file_picking.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace brindle {

class AppController;
class RecipientChipField;
class ComposeAttachmentList;
class ComposeSubjectField;
class ComposeWindowFrame;
class ToggleSwitch;
class TranslatedText;
struct MailSignatureInfo;

// The compose window: recipients, subject, attachments and the rich-text body under
// its title bar, as the home's panel or as a dialog. It starts from its request (a
// draft, a reply or forward, or nothing) and sends or stores what the user wrote.
class ComposeScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kToolbarHeight = 38;

    // The attachment picker: pickFilesWithData unless a test answers for it.
    using FilePicker = std::function<QCoro::Task<std::optional<QList<PickedFile>>>(
        QWidget* parent, bool multiple, qint64 byteLimit, PickFileKind kind)>;

    // Without `onClose` the screen closes the dialog route it sits in.
    ComposeScreen(ComposeRequest request, std::function<void()> onClose = {},
                  QWidget* parent = nullptr);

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

Q_SIGNALS:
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
    QStringList currentSuggestions() const;
    void retranslate();
    void setBodyError(const std::optional<QString>& korean);
    void showToError();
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
    RecipientChipField* m_to;
    RecipientChipField* m_cc;
    RecipientChipField* m_bcc;
    ToggleSwitch* m_individual;
    ComposeSubjectField* m_subject;
    ComposeAttachmentList* m_attachmentList;
    RichTextToolbar* m_toolbar;
    RichTextEditor* m_editor;
    TranslatedText* m_bodyError;
    std::optional<QString> m_toError;
    QList<ComposeAttachment> m_attachments;
    bool m_saving = false;
    bool m_closed = false;
};

} // namespace brindle
