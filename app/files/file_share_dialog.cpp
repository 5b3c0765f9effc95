/*
 * Edits one file's share settings, keeping the user's choice in m_chosenAccess apart from the last
 * state confirmed by the service in m_shareInfo. Choosing a tile changes just the former; save()
 * sends it and, on success, replaces both from the reply. Every state change ends in update(),
 * which derives all labels, visibility and enabled states from the members. The opener reads
 * result() after the dialog ends, and only the close button fills it.
 */
#include "files/file_share_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "api/service_url.h"
#include "base/detached_task.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/hover_option_tile.h"
#include "ui/kit_style.h"

namespace brindle {

// The API object is held by reference and must outlive the dialog. The choice and the confirmed
// state both start from the file as the list knows it.
FileShareDialog::FileShareDialog(FilesApi& filesApi, QString token, const StoredFileInfo& file,
                                 QWidget* parent)
    : QDialog(parent)
    , m_filesApi(filesApi)
    , m_token(std::move(token))
    , m_fileId(file.id)
    , m_chosenAccess(file.shareAccess)
    , m_shareInfo{file.shareAccess, file.shareEnabled, file.shareUrl} {
    setObjectName(QStringLiteral("file-share-dialog"));
    setModal(true);
    setWindowTitle(translate(this, QStringLiteral("파일 공유")));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = new TranslatedText(QStringLiteral("파일 공유"), this);
    title->setFont(KitStyle::font(18, QFont::Bold));
    m_close = new QPushButton(translate(this, QStringLiteral("닫기")), this);
    m_close->setObjectName(QStringLiteral("file-share-close"));
    top->addWidget(title, 1);
    top->addWidget(m_close);
    auto* name = new QLabel(file.name, this);
    name->setWordWrap(true);
    // File names are arbitrary text; without this QLabel could detect markup in one and render it
    // instead of showing the name as it is.
    name->setTextFormat(Qt::PlainText);
    m_owner = new HoverOptionTile(
        QStringLiteral("나만 접근"),
        QStringLiteral("링크를 열어도 이 파일의 소유자로 로그인해야 합니다."), this);
    m_public = new HoverOptionTile(
        QStringLiteral("링크 공개"),
        QStringLiteral("로그인 없이 링크를 아는 누구나 파일을 열 수 있습니다."), this);
    // Link field and copy button share one container so that update() can show or hide them
    // together.
    m_linkBox = new QWidget(this);
    auto* linkRow = new QHBoxLayout(m_linkBox);
    linkRow->setContentsMargins(0, 0, 0, 0);
    m_link = new QLineEdit(m_linkBox);
    m_link->setObjectName(QStringLiteral("file-share-link"));
    m_link->setReadOnly(true);
    m_copy = new QPushButton(m_linkBox);
    m_copy->setObjectName(QStringLiteral("file-share-copy"));
    linkRow->addWidget(m_link, 1);
    linkRow->addWidget(m_copy);
    auto* note = new TranslatedText(
        QStringLiteral("공유를 해제하면 현재 링크는 즉시 폐기됩니다. 다시 공유할 "
                       "때는 새로운 링크가 발급됩니다."),
        this);
    note->setWordWrap(true);
    m_error = new QLabel(this);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::error().name()));
    auto* buttons = new QHBoxLayout;
    m_withdraw = new QPushButton(translate(this, QStringLiteral("공유 해제")), this);
    m_withdraw->setObjectName(QStringLiteral("file-share-withdraw"));
    m_withdraw->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::error().name()));
    m_main = new QPushButton(this);
    m_main->setObjectName(QStringLiteral("file-share-save"));
    buttons->addStretch();
    buttons->addWidget(m_withdraw);
    buttons->addWidget(m_main);
    column->addLayout(top);
    column->addWidget(name);
    column->addWidget(m_owner);
    column->addWidget(m_public);
    column->addWidget(m_linkBox);
    column->addWidget(note);
    column->addWidget(m_error);
    column->addLayout(buttons);
    setFixedWidth(450 + 2 * 24);

    connect(m_owner, &QAbstractButton::clicked, this,
            [this] { chooseAccess(QStringLiteral("owner")); });
    connect(m_public, &QAbstractButton::clicked, this,
            [this] { chooseAccess(QStringLiteral("public")); });
    connect(m_copy, &QPushButton::clicked, this, &FileShareDialog::copyLink);
    // Both buttons go through save() and differ in the flag alone. save() is a coroutine and a
    // clicked handler cannot await it, so it is started detached.
    connect(m_withdraw, &QPushButton::clicked, this,
            [this] { startDetached(save(false), QStringLiteral("share save")); });
    connect(m_main, &QPushButton::clicked, this,
            [this] { startDetached(save(true), QStringLiteral("share save")); });
    // The result is stored before accept(), so it is there when the dialog reports that it
    // finished. Escape or the window's own close control bypasses this handler and leaves it
    // empty.
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_result = m_shareInfo;
        accept();
    });
    // Has to come last, since it touches widgets created throughout the constructor.
    update();
}

// Sends nothing; the choice reaches the service with the next save().
void FileShareDialog::chooseAccess(const QString& access) {
    m_chosenAccess = access;
    update();
}

QCoro::Task<> FileShareDialog::save(bool enabled) {
    // One request at a time: a second call while one is pending returns without effect.
    if (m_saving)
        co_return;
    // The dialog can be destroyed while the request is pending. The coroutine then resumes with a
    // dangling `this`, so self is checked before any member is used.
    QPointer<FileShareDialog> self(this);
    m_saving = true;
    m_errorText.reset();
    // Shows the pending state and hides the earlier error before the request goes out.
    update();
    try {
        auto task = m_filesApi.updateShare(m_token, m_fileId, m_chosenAccess, enabled);
        const FileShareInfo info = co_await task;
        // A reply that finds the dialog gone or hidden is dropped. The order matters: isVisible()
        // may run only once self is known to be alive.
        if (!self || !isVisible())
            co_return;
        m_shareInfo = info;
        m_chosenAccess = info.access;
        // The reply may carry another link, so the copy button stops claiming that the shown one
        // was copied.
        m_copied = false;
    } catch (const FilesApiError& error) {
        // A failure leaves m_shareInfo and m_chosenAccess as they were, so the user can try again
        // with the same choice.
        if (self)
            m_errorText = error.message();
    } catch (const std::exception&) {
        if (self)
            m_errorText = FilesApiError::shareMessage();
    }
    if (!self)
        co_return;
    m_saving = false;
    update();
}

void FileShareDialog::copyLink() {
    if (!m_shareInfo.url)
        return;
    // Copies the same resolved address that update() puts in the link field, not the raw value
    // from the service.
    QGuiApplication::clipboard()->setText(resolveServiceUrl(*m_shareInfo.url).toString());
    m_copied = true;
    update();
}

// Hides QWidget::update(), so an unqualified update() in this class refreshes the widgets from the
// state and does not merely request a repaint.
void FileShareDialog::update() {
    // Any value other than "public" shows as the owner-only choice, so exactly one tile is
    // selected.
    m_owner->setSelected(m_chosenAccess != QLatin1String("public"));
    m_public->setSelected(m_chosenAccess == QLatin1String("public"));
    // The link follows the confirmed state, so picking another tile does not alter it before a
    // save.
    m_linkBox->setVisible(m_shareInfo.url.has_value());
    m_link->setText(m_shareInfo.url ? resolveServiceUrl(*m_shareInfo.url).toString() : QString());
    m_copy->setText(translate(this, m_copied ? QStringLiteral("복사됨") : QStringLiteral("복사")));
    m_error->setVisible(m_errorText.has_value());
    m_error->setText(m_errorText.value_or(QString()));
    m_withdraw->setVisible(m_shareInfo.enabled);
    m_withdraw->setEnabled(!m_saving);
    m_main->setEnabled(!m_saving);
    // Wide enough for the longest of its labels, so it keeps its place as they change.
    m_main->setMinimumWidth(m_main->fontMetrics().horizontalAdvance(
                                translate(this, QStringLiteral("설정 저장 및 새 링크 발급"))) +
                            32);
    // Closing through the button waits for the pending save; otherwise it would hand back the
    // state from before the reply.
    m_close->setEnabled(!m_saving);
    m_main->setText(translate(this, m_saving ? QStringLiteral("저장 중")
                                    : m_shareInfo.enabled
                                        ? QStringLiteral("설정 저장 및 새 링크 발급")
                                        : QStringLiteral("공유 링크 만들기")));
}

} // namespace brindle
