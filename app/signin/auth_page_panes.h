#pragma once

#include <QWidget>

#include "signin/auth_legal_footer.h"

class QScrollArea;

namespace brindle {

class AuthBackdropGlow;
class AuthBrandPane;

// The two-pane arrangement of every page before sign-in. From 1024 wide the form pane
// and the brand pane share the width half and half; below, the form pane fills it with
// the backdrop glow behind its upper corner. The form pane stacks the brand header, a
// middle area that centres `content` (at most 408 wide) and scrolls when it is taller,
// and the legal footer.
class AuthPagePanes : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideWidth = 1024;
    static constexpr int kContentWidth = 408;

    AuthPagePanes(const QString& formPaneKey, const QString& brandPaneKey, QWidget* content,
                  AuthLegalFooter::UrlOpener opener = {}, QWidget* parent = nullptr);

    bool isWide() const { return width() >= kWideWidth; }
    QWidget* formPane() const { return m_formPane; }
    AuthBrandPane* brandPane() const { return m_brandPane; }
    AuthLegalFooter* legalFooter() const { return m_footer; }
    QScrollArea* middleArea() const { return m_middle; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanes();

    QWidget* m_formPane;
    AuthBrandPane* m_brandPane;
    AuthBackdropGlow* m_glow;
    QScrollArea* m_middle;
    AuthLegalFooter* m_footer;
};

} // namespace brindle
