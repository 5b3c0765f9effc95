/*
 * Builds the confirmation card and runs it as a coroutine over the host window. ask() puts the
 * dialog into an OverlayRoute, opens it and suspends until the route reports that it closed. The
 * buttons only emit answered; ask() turns that into closing the route with a QVariant, where an
 * invalid value means no answer. The message is painted by a small text widget whose height
 * depends on its width, which is why the card's height is worked out from its width at each page
 * layout.
 */
#include "mailbox/views/continue_move_dialog.h"

#include <cmath>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include "ui/app_theme.h"
#include "ui/kit_style.h"
#include "ui/overlay_route.h"

namespace brindle {

namespace {

constexpr int kMaxWidth = 410;
constexpr int kPadding = 24;
constexpr int kRadius = 16;
const QColor kBarrier(0, 0, 0, 138);

// Wrapped plain text with one span in bold: the folder's name comes from the user or
// the server, so it is never read as markup.
class EmphasisText : public QWidget {
public:
    // The bold range counts UTF-16 units of the text, the unit of both QString::size and
    // QTextLayout.
    EmphasisText(QString text, int boldFrom, int boldLength, QWidget* parent)
        : QWidget(parent)
        , m_text(std::move(text))
        , m_boldFrom(boldFrom)
        , m_boldLength(boldLength) {
        setFont(KitStyle::font(14));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Wrapping makes the height depend on the width, so the layout has to ask heightForWidth
        // instead of settling for the hint's height.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QString text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        QTextLayout layout;
        // Rounded up, since a fraction cut off here would clip the last line.
        return static_cast<int>(std::ceil(laidOut(layout, width)));
    }
    // The width is 410 - 2 * 24 = 362, but the height is measured at 320, so the hint allows for a
    // little more wrapping than its own width needs.
    QSize sizeHint() const override { return {kMaxWidth - 2 * kPadding, heightForWidth(320)}; }
    QSize minimumSizeHint() const override { return {80, heightForWidth(80)}; }

protected:
    // Runs the same layout as heightForWidth, so the lines break in painting exactly where they
    // broke in measuring.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(KitStyle::secondaryText());
        QTextLayout layout;
        laidOut(layout, width());
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Fills the caller's layout with positioned lines for the given width and returns their total
    // height. Measuring uses only the result; painting uses only the filled layout.
    qreal laidOut(QTextLayout& layout, int width) const {
        layout.setText(m_text);
        layout.setFont(font());
        QTextOption option;
        // A folder name without spaces may be wider than the line, so a break inside a word is
        // allowed when no word boundary fits.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QTextLayout::FormatRange bold;
        bold.start = m_boldFrom;
        bold.length = m_boldLength;
        bold.format.setFontWeight(QFont::Bold);
        bold.format.setForeground(KitStyle::text());
        layout.setFormats({bold});
        // QTextLine::height leaves the font's leading out by default, so it is added here with 4
        // more pixels. The gap after the last line is taken off again at the end: two lines of 17
        // with a gap of 4 bring y to 42, and 38 is returned.
        const qreal leading = QFontMetricsF(font()).leading() + 4;
        qreal y = 0;
        layout.beginLayout();
        // createLine returns an invalid line once the text is used up, which ends the loop.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A widget not yet given any room can ask with a width of 0; the line width is kept at
            // 1 or more.
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height() + leading;
        }
        layout.endLayout();
        return std::max<qreal>(0, y - leading);
    }

    QString m_text;
    int m_boldFrom;
    int m_boldLength;
};

// The whole row toggles, not only the box and its text.
class CheckRow : public QCheckBox {
public:
    CheckRow(const QString& text, QWidget* parent)
        : QCheckBox(text, parent) {}

protected:
    // QCheckBox by default accepts clicks only on its indicator and label, which would leave the
    // rest of a wide row dead.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

ContinueMoveDialog::ContinueMoveDialog(const QString& senderAddress, const QString& folderName,
                                       QWidget* parent)
    : QWidget(parent)
    , m_check(new CheckRow(QStringLiteral("이미 받은 메일도 같이 이동"), this)) {
    setObjectName(QStringLiteral("continue-move-dialog"));
    // A QWidget subclass paints its style sheet background only with this attribute. The id
    // selector below keeps the white fill and the rounding from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#continue-move-dialog { background: #FFFFFF; border-radius: "
                                 "%1px; }")
                      .arg(kRadius));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);

    auto* title = new QLabel(QStringLiteral("메일 계속 이동"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(KitStyle::font(18, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #1F2937;"));
    column->addWidget(title);
    column->addSpacing(14);

    // The sentence is joined from pieces so that the bold range follows from their lengths: the
    // prefix has 18 characters, so a folder called "Work" is bold from 18 for 4. Rewording the
    // prefix needs no other change as long as the name comes directly after it.
    const QString before = QStringLiteral("동일한 주소에서 메일이 올 경우 ");
    const QString text = before + folderName + QStringLiteral("(으)로 계속 이동합니다.");
    auto* message =
        new EmphasisText(text, static_cast<int>(before.size()), int(folderName.size()), this);
    message->setObjectName(QStringLiteral("continue-move-text"));
    column->addWidget(message);
    column->addSpacing(12);

    // One line that can be selected and scrolls when the address is long.
    auto* address = new QLineEdit(senderAddress, this);
    address->setObjectName(QStringLiteral("continue-move-address"));
    address->setReadOnly(true);
    address->setFrame(false);
    // Shows the start of an address too long for the field; the cursor would otherwise sit at the
    // end and scroll the start out of view.
    address->setCursorPosition(0);
    address->setFont(KitStyle::font(14, QFont::DemiBold));
    address->setStyleSheet(QStringLiteral("QLineEdit { background: #F5F8FD; border: none; "
                                          "border-radius: 10px; padding: 10px 12px; "
                                          "color: #1F2937; }"));
    column->addWidget(address);
    column->addSpacing(12);

    m_check->setObjectName(QStringLiteral("continue-move-existing"));
    m_check->setFont(KitStyle::font(14));
    m_check->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_check);
    column->addSpacing(22);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("continue-move-cancel"));
    cancel->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #465977; border: 1px solid #DDE6F2; "
        "border-radius: 10px; padding: 0 18px; min-height: 40px; }"
        " QPushButton:hover { background: #F5F8FD; }"));
    auto* confirm = new QPushButton(QStringLiteral("확인"), this);
    confirm->setObjectName(QStringLiteral("continue-move-confirm"));
    confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: #FFFFFF; border: none; "
                       "border-radius: 10px; padding: 0 18px; min-height: 40px; "
                       "font-weight: 600; }")
            .arg(AppTheme::accent().name()));
    for (QPushButton* button : {cancel, confirm}) {
        button->setFont(KitStyle::font(14, QFont::DemiBold));
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);

    // Cancel sends no value, while confirm sends the check box's state. A confirmed false is still
    // a yes to the rule and must not be merged with cancel.
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT answered(std::nullopt); });
    connect(confirm, &QPushButton::clicked, this, [this] { Q_EMIT answered(moveExisting()); });
}

bool ContinueMoveDialog::moveExisting() const {
    return m_check->isChecked();
}

void ContinueMoveDialog::setMoveExisting(bool on) {
    m_check->setChecked(on);
}

// The strings are taken by value because the coroutine may outlive the caller's arguments while it
// is suspended. The context is read only before that suspension, to find the window.
QCoro::Task<std::optional<bool>> ContinueMoveDialog::ask(QWidget* context, QString senderAddress,
                                                         QString folderName) {
    QWidget* host = context->window();
    auto* route = new OverlayRoute(host);
    route->setObjectName(QStringLiteral("continue-move-route"));
    route->setBarrierColor(kBarrier);
    route->setTransition(150, QEasingCurve::OutCubic);
    auto* dialog = new ContinueMoveDialog(senderAddress, folderName, route);
    // Keeps at least 40 pixels free at each side and 24 above and below, then centres the card. A
    // host 800 wide gives the full 410, one 400 wide gives 320. In a low window the height is cut
    // to what fits.
    route->setPageLayout([dialog](OverlayRoute& shown) {
        const int width = std::min(kMaxWidth, std::max(0, shown.width() - 2 * 40));
        // heightForWidth gives -1 when a layout has no such height, and the plain size hint is
        // used then.
        const int wanted = dialog->heightForWidth(width);
        const int height = std::min(wanted > 0 ? wanted : dialog->sizeHint().height(),
                                    std::max(0, shown.height() - 2 * 24));
        dialog->setGeometry(
            QRect(QPoint((shown.width() - width) / 2, (shown.height() - height) / 2),
                  QSize(width, height)));
    });
    // The route is the connection's context object, so the lambda cannot run after the route it
    // captures is gone.
    connect(dialog, &ContinueMoveDialog::answered, route, [route](std::optional<bool> result) {
        route->close(result ? QVariant(*result) : QVariant());
    });
    dialog->show();
    route->open();
    const std::optional<QVariant> closed = co_await qCoro(route, &OverlayRoute::closed);
    // No value and an invalid variant both count as cancelled. This has to be tested before
    // toBool, which would turn an invalid variant into false and so into a confirmed answer.
    if (!closed || !closed->isValid())
        co_return std::nullopt;
    co_return closed->toBool();
}

} // namespace brindle
