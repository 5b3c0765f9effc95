#include "autosend/views/auto_send_log_table.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr std::array<int, 6> kColumnWidths = {110, 210, 210, 130, 130, 128};
constexpr int kCellMargin = 8;
constexpr int kCornerRadius = 10;

QFont cellFont(bool header) {
    return header ? KitStyle::font(12, QFont::DemiBold) : KitStyle::font(13, QFont::Medium);
}

QHBoxLayout* columnLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

AutoSendLogCell::AutoSendLogCell(int width, bool header, QWidget* parent)
    : QWidget(parent)
    , m_header(header) {
    setFixedWidth(width);
    setFont(cellFont(header));
}

void AutoSendLogCell::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setToolTip(text);
    update();
}

QSize AutoSendLogCell::sizeHint() const {
    return {width(), fontMetrics().lineSpacing() * 2 + 16};
}

void AutoSendLogCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_header ? KitStyle::mutedText() : KitStyle::text());
    const QFontMetrics metrics = fontMetrics();
    const int lineWidth = width() - 2 * kCellMargin;
    QTextLayout layout(m_text, font());
    // Addresses have no spaces: they break anywhere rather than run out of the box.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        lines.append(line);
    }
    layout.endLayout();
    const int height = metrics.lineSpacing() * static_cast<int>(lines.size());
    int y = (this->height() - height) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QTextLine& line = lines[i];
        QString shown = m_text.mid(line.textStart(), line.textLength());
        if (i == 1 && line.textStart() + line.textLength() < m_text.size())
            shown = metrics.elidedText(m_text.mid(line.textStart()), Qt::ElideRight, lineWidth);
        painter.drawText(QRect(kCellMargin, y, lineWidth, metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, shown.trimmed());
        y += metrics.lineSpacing();
    }
}

AutoSendLogRow::AutoSendLogRow(QWidget* parent)
    : QWidget(parent) {
    QHBoxLayout* layout = columnLayout(this);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        m_cells[i] = new AutoSendLogCell(kColumnWidths[i], false, this);
        layout->addWidget(m_cells[i]);
    }
    layout->addStretch();
}

void AutoSendLogRow::setTexts(const AutoSendLogRowTexts& texts) {
    const std::array<const QString*, 6> values = {&texts.status,  &texts.recipient,
                                                  &texts.subject, &texts.scheduledAt,
                                                  &texts.sentAt,  &texts.result};
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setText(*values[i]);
}

QStringList AutoSendLogRow::texts() const {
    QStringList shown;
    for (const AutoSendLogCell* cell : m_cells)
        shown.append(cell->text());
    return shown;
}

void AutoSendLogRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::divider());
}

AutoSendLogTable::AutoSendLogTable(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_empty(new TranslatedText({}, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    m_scroll->setObjectName(QStringLiteral("auto-send-log-horizontal-scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_scroll->viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    content->setFixedWidth(kContentWidth);
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    m_rowsLayout = new QVBoxLayout(content);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    auto* header = new QWidget(content);
    header->setAutoFillBackground(true);
    QPalette pale = header->palette();
    pale.setColor(QPalette::Window, AppTheme::pageBackground());
    header->setPalette(pale);
    QHBoxLayout* headerLayout = columnLayout(header);
    const char* const titles[] = {"상태", "받는 사람", "제목", "예상 시각", "발송 시각", "결과"};
    for (size_t i = 0; i < kColumnWidths.size(); ++i) {
        auto* cell = new AutoSendLogCell(kColumnWidths[i], true, header);
        cell->setText(QString::fromUtf8(titles[i]));
        headerLayout->addWidget(cell);
    }
    headerLayout->addStretch();
    m_rowsLayout->addWidget(header);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll);

    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFixedHeight(84);
    m_empty->setFont(KitStyle::font(13));
    QPalette muted = m_empty->palette();
    muted.setColor(QPalette::WindowText, KitStyle::mutedText());
    m_empty->setPalette(muted);
    layout->addWidget(m_empty);
    m_empty->hide();
}

void AutoSendLogTable::setRows(const QList<Json>& rows, const QString& emptyText) {
    while (m_rows.size() < rows.size()) {
        auto* row = new AutoSendLogRow(m_scroll->widget());
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (i < rows.size())
            m_rows[i]->setTexts(AutoSendLogRowTexts::of(rows[i]));
        m_rows[i]->setVisible(i < rows.size());
    }
    m_shown = rows.size();
    m_empty->setKoreanText(emptyText);
    m_empty->setVisible(rows.isEmpty());
    m_scroll->widget()->adjustSize();
    m_scroll->setFixedHeight(m_scroll->widget()->height() +
                             m_scroll->horizontalScrollBar()->sizeHint().height());
}

QList<QStringList> AutoSendLogTable::shownRows() const {
    QList<QStringList> shown;
    for (qsizetype i = 0; i < m_shown; ++i)
        shown.append(m_rows[i]->texts());
    return shown;
}

QString AutoSendLogTable::shownEmptyText() const {
    return m_empty->isVisibleTo(this) ? m_empty->koreanText() : QString();
}

void AutoSendLogTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                         kCornerRadius);
    painter.fillPath(frame, Qt::white);
    painter.setPen(KitStyle::outline());
    painter.drawPath(frame);
}

} // namespace brindle
