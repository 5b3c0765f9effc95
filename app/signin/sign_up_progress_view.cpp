/*
 * Draws the waiting state of a sign-up: a fixed notice on top and, below it, either a spinner or a
 * list of step rows. The owner hands the whole list of steps to setSteps each time. The view
 * compares it with the list it last drew and, if they differ, throws the old rows away and builds
 * new ones through buildRow.
 */
#include "signin/sign_up_progress_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"
#include "signin/mailbox_creation_notice.h"
#include "ui/circular_progress_indicator.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"

namespace brindle {

SignUpProgressView::SignUpProgressView(QWidget* parent)
    : QWidget(parent)
    , m_waiting(new CircularProgressIndicator(this))
    , m_rowsLayout(new QVBoxLayout()) {
    setObjectName(QStringLiteral("progress"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new MailboxCreationNotice(QStringLiteral("대표 메일을 만들고 있습니다"),
                                                QStringLiteral("화면을 닫지 말고 잠시만 "
                                                               "기다려주세요."),
                                                this));
    layout->addSpacing(22);
    m_waiting->setObjectName(QStringLiteral("progress-waiting"));
    layout->addWidget(m_waiting, 0, Qt::AlignLeft);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(12);
    layout->addLayout(m_rowsLayout);
}

void SignUpProgressView::setSteps(const QList<SignUpProgressStep>& steps) {
    // The spinner stands in for the rows: an empty list, as at the start of a new attempt, brings
    // it back.
    m_waiting->setVisible(steps.isEmpty());
    // The sign-up screen calls this on each rebuild, countdown ticks included. Without this
    // return, a tick would replace the rows and their running spinners though nothing had changed.
    if (steps == m_shown)
        return;
    m_shown = steps;
    // Deleting a widget also takes it out of m_rowsLayout. The pointers must be cleared as well,
    // or the next change would delete the same rows twice.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const SignUpProgressStep& step : steps) {
        QWidget* row = buildRow(step);
        m_rows.append(row);
        m_rowsLayout->addWidget(row);
    }
}

QWidget* SignUpProgressView::buildRow(const SignUpProgressStep& step) {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("progress-step-") + step.step);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(11);
    QWidget* mark = nullptr;
    if (step.isDone) {
        auto* done = new GlyphView(Glyph::success, 20, QColor(0x2D, 0x81, 0x53), row);
        done->setObjectName(QStringLiteral("progress-step-done"));
        mark = done;
    } else {
        mark = new CircularProgressIndicator(row);
        mark->setObjectName(QStringLiteral("progress-step-running"));
    }
    // Done mark and spinner get the same size, so the titles line up and a row does not shift when
    // its step finishes.
    mark->setFixedSize(20, 20);
    layout->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    // The step's texts come from the service: shown as they are, as plain text.
    auto* title = new QLabel(step.title, row);
    title->setObjectName(QStringLiteral("progress-step-title"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 14px; color: #1B2433;"));
    texts->addWidget(title);
    if (!step.description.isEmpty()) {
        auto* description = new QLabel(step.description, row);
        description->setObjectName(QStringLiteral("progress-step-description"));
        description->setTextFormat(Qt::PlainText);
        description->setWordWrap(true);
        description->setStyleSheet(QStringLiteral("font-size: 12px; color: #7A8599;"));
        texts->addWidget(description);
    }
    layout->addLayout(texts, 1);
    return row;
}

} // namespace brindle
