// A test-only window that shows every widget of the kit, to look at them:
//   ui_gallery --scene base|menu|popover|drawer|dialog --language ko --width 1400
//              [--height 900] [--rtl] --out shot.png
// Without --out it stays open.
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/dialog_route.h"
#include "ui/dropdown_menu_field.h"
#include "ui/flow_layout.h"
#include "ui/glyph_view.h"
#include "ui/hover_option_tile.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/page_navigator.h"
#include "ui/popover_card.h"
#include "ui/segmented_control.h"
#include "ui/slide_in_drawer.h"
#include "ui/snack_bar.h"
#include "ui/toast_view.h"
#include "ui/toggle_switch.h"
#include "ui/toolbar_popover_button.h"

using namespace brindle;

namespace {

// Returns a label without a parent; the layout it is added to gives it an owner.
QLabel* heading(const QString& text) {
    auto* label = new TranslatedText(text);
    label->setFont(KitStyle::font(15, QFont::Bold));
    return label;
}

// Draws each glyph above its font name, in cells of one size, so the flow layout wraps them into
// even columns at any window width.
QWidget* iconGrid() {
    auto* grid = new QWidget;
    auto* flow = new FlowLayout(grid, 8, 8);
    for (const Glyph glyph : Icon::all()) {
        auto* cell = new QWidget;
        // The fixed size keeps a long font name from widening its cell; margins of 2 leave 88 by
        // 54 for the glyph and the name.
        cell->setFixedSize(92, 58);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(2, 2, 2, 2);
        column->setSpacing(2);
        column->addWidget(new GlyphView(glyph, 24, KitStyle::secondaryText()), 0, Qt::AlignHCenter);
        auto* name = new QLabel(Icon::fontName(glyph));
        name->setFont(KitStyle::font(10));
        name->setAlignment(Qt::AlignCenter);
        column->addWidget(name);
        flow->addWidget(cell);
    }
    return grid;
}

// Shows sample addresses as rounded labels that wrap like recipients. One has a display name with
// Hangul and angle brackets, the others are bare.
QWidget* chips() {
    auto* strip = new QWidget;
    auto* flow = new FlowLayout(strip, 6, 6);
    for (const char* address :
         {"kim.minji@brindle.test", "sales@example.com", "이수진 <sujin@brindle.test>",
          "ops-team@example.org", "finance@brindle.test"}) {
        auto* chip = new QLabel(QString::fromUtf8(address));
        chip->setStyleSheet(QStringLiteral(
            "background: #EDF4FF; color: #2F6DF6; border-radius: 12px; padding: 4px 10px;"));
        flow->addWidget(chip);
    }
    return strip;
}

// Has the shape that setContentBuilder takes in main(): the button passes in the function that
// closes its card, and gets back the widget to show.
QWidget* popoverContent(std::function<void(bool)> close) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* entry = new QPushButton(QStringLiteral("메일 원본 보기"));
    // The lambda holds its own copy of close, because the click comes after this function has
    // returned.
    QObject::connect(entry, &QPushButton::clicked, [close] { close(true); });
    layout->addWidget(entry);
    return new PopoverCard(column, 22, 10, KitStyle::outline());
}

} // namespace

// Builds one window with the widgets in a scrolled column, adds a toast and a drawer outside that
// column, then leaves the rest to timers: the chosen scene opens after 50 ms and, with --out, the
// picture is taken at 900 ms. Everything the timers use must be set up before exec() and live
// until it returns.
int main(int argc, char** argv) {
    // --scale N draws at N times the size, to look closely; read before the app starts.
    for (int i = 1; i + 1 < argc; ++i) {
        // Qt reads QT_SCALE_FACTOR while the application object is built, too early for the
        // parser. The loop bound keeps argv[i + 1] a real argument, so a last --scale without a
        // value is left for the parser to refuse.
        if (qstrcmp(argv[i], "--scale") == 0)
            qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    }
    QApplication app(argc, argv);
    QCommandLineParser parser;
    // Entries with a value name take a value, and rtl, which has none, is a plain flag. The scale
    // option was already used above but must still be declared, since process() ends the program
    // on an option it does not know.
    parser.addOptions({{"scene", "base, menu, popover, drawer or dialog", "scene", "base"},
                       {"language", "display language", "code", "ko"},
                       {"width", "window width", "px", "1400"},
                       {"height", "window height", "px", "900"},
                       {"rtl", "right-to-left layout"},
                       {"scale", "drawing scale", "factor", "1"},
                       {"out", "screenshot file", "png"}});
    parser.process(app);
    const QString scene = parser.value("scene");

    // Declared after app, so it is destroyed before it; no widget may outlive the application
    // object.
    QWidget window;
    AppTheme::apply(&window);
    // Child widgets inherit the locale and the layout direction from the window unless they set
    // their own, so setting both here covers the page built below.
    window.setLocale(QLocale(parser.value("language")));
    if (parser.isSet("rtl"))
        window.setLayoutDirection(Qt::RightToLeft);
    window.resize(parser.value("width").toInt(), parser.value("height").toInt());
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    // Lets the page follow the width of the viewport, so the flow layouts wrap at the width given
    // on the command line.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);

    auto* controls = new QWidget;
    auto* row = new FlowLayout(controls, 16, 12);
    auto* dropdown = new DropdownMenuField;
    dropdown->setAutomationKey(QStringLiteral("auto-send-log-page-size"));
    dropdown->setDecoration({.label = QStringLiteral("발송 로그")});
    QList<DropdownMenuOption> options;
    // Each option pairs a number with its text, as 10 with "10개씩". setValue() below names an
    // option by that number, not by its position.
    for (int size : {10, 50, 100})
        options.append({size, QStringLiteral("%1개씩").arg(size)});
    dropdown->setOptions(options);
    dropdown->setValue(50);
    // Plays the part of the app's state: the choice arrives through the callback and is handed
    // back with setValue().
    dropdown->setOnChanged([dropdown](const QVariant& value) { dropdown->setValue(value); });
    row->addWidget(dropdown);
    auto* on = new ToggleSwitch;
    on->setChecked(true);
    row->addWidget(on);
    row->addWidget(new ToggleSwitch);
    // With the two switches before it this shows on, off, and a smaller one that is on but
    // disabled.
    auto* small = new ToggleSwitch;
    small->setScale(0.78);
    small->setChecked(true);
    small->setEnabled(false);
    row->addWidget(small);
    auto* scope =
        new SegmentedControl({QStringLiteral("대기중에서만"), QStringLiteral("전체 중복 제거")});
    scope->setSelectedIndex(1);
    row->addWidget(scope);
    auto* more = new ToolbarPopoverButton(new QPushButton(QStringLiteral("더보기")));
    more->setLabel(QStringLiteral("더보기"));
    more->setMaxCardWidth(188);
    // Passes the function itself and not a finished widget, because the content needs the close
    // callback that the button supplies.
    more->setContentBuilder(popoverContent);
    row->addWidget(more);
    column->addWidget(controls);

    auto* tiles = new QWidget;
    auto* tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 0);
    // One tile is selected and the other is not, so both looks stand side by side.
    auto* chosen = new HoverOptionTile(
        QStringLiteral("링크 공유"),
        QStringLiteral("링크를 아는 사람은 누구나 이 파일을 내려받을 수 있습니다."));
    chosen->setSelected(true);
    tileRow->addWidget(chosen);
    tileRow->addWidget(
        new HoverOptionTile(QStringLiteral("비공개"), QStringLiteral("나만 볼 수 있습니다.")));
    column->addWidget(tiles);
    column->addWidget(chips());

    auto* navigator = new PageNavigator;
    // The first number is the current page and the second the page count: choosing page 7 below
    // calls setPages(7, 10).
    navigator->setPages(5, 10);
    // The navigator is also the context object, so the connection ends with it and the captured
    // pointer cannot dangle.
    QObject::connect(navigator, &PageNavigator::pageChosen, navigator,
                     [navigator](int page) { navigator->setPages(page, 10); });
    column->addWidget(navigator);
    column->addWidget(heading(QStringLiteral("메일함")));
    column->addWidget(iconGrid());
    // Takes the spare height, so in a tall window the sections stay together at the top.
    column->addStretch();

    // The toast and the drawer get the window itself and no place in its layout, so they do not
    // push the page around. The drawer lives on the stack after the window and is therefore
    // destroyed first.
    auto* toast = new ToastView(&window);
    SlideInDrawer drawer(&window);
    auto* drawerContent = new QWidget;
    auto* drawerColumn = new QVBoxLayout(drawerContent);
    drawerColumn->addWidget(heading(QStringLiteral("메일함")));
    // Only the first pair is spelled out: it gives the list its element type, which the plain
    // braces after it then take.
    for (const auto& [glyph, name] : {std::pair{Glyph::inbox, "받은메일함"},
                                      {Glyph::send, "보낸메일함"},
                                      {Glyph::drafts, "임시보관함"},
                                      {Glyph::spam, "스팸메일함"},
                                      {Glyph::trash, "휴지통"}}) {
        auto* entry = new QWidget;
        auto* line = new QHBoxLayout(entry);
        line->addWidget(new GlyphView(glyph, 20, KitStyle::secondaryText()));
        // The stretch of 1 gives the text the rest of the row, so the glyphs line up at the
        // leading edge.
        line->addWidget(new TranslatedText(QString::fromUtf8(name)), 1);
        drawerColumn->addWidget(entry);
    }
    drawerColumn->addStretch();
    drawer.setContent(drawerContent);

    window.show();
    // The delay lets the event loop show and lay out the window before anything is placed over it.
    // The lambda refers to locals of main(), which stay alive because main() is inside exec() when
    // it runs. An unknown scene name matches no branch and leaves the plain page.
    QTimer::singleShot(50, &window, [&] {
        if (scene == QLatin1String("base")) {
            // This notice passes false and a callback, the one in the popover scene passes true
            // and no callback, so two kinds of notice can be looked at.
            toast->showNotice(QStringLiteral("처리가 완료되었습니다."), false, [] {});
        } else if (scene == QLatin1String("menu")) {
            dropdown->toggleMenu();
            SnackBar::showMessage(&window,
                                  QStringLiteral("report.pdf은 10MB를 초과해 첨부할 수 없습니다."));
        } else if (scene == QLatin1String("popover")) {
            more->openPopover();
            toast->showNotice(QStringLiteral("메일함을 삭제하지 못했습니다."), true);
        } else if (scene == QLatin1String("drawer")) {
            drawer.open();
        } else if (scene == QLatin1String("dialog")) {
            auto* sheet = new QWidget;
            // The style rule below selects this name, so its border does not spread to the heading
            // inside the sheet.
            sheet->setObjectName(QStringLiteral("sheet"));
            // Asks Qt to paint the style sheet's background on this plain widget.
            sheet->setAttribute(Qt::WA_StyledBackground);
            sheet->setStyleSheet(
                QStringLiteral("#sheet { background: #FFFFFF; border: 1px solid #DDE6F2; }"));
            auto* sheetColumn = new QVBoxLayout(sheet);
            sheetColumn->addWidget(heading(QStringLiteral("메일 작성")));
            sheetColumn->addStretch();
            // Works out the margins from a size: a width of 1400 gives 296 on the left and 60 on
            // top, a width of 700 gives 0 and 60.
            openDialogRoute(&window, sheet, [](const QSize& size) {
                return QMargins(size.width() >= 720 ? 296 : 0, 60, 0, 0);
            });
        }
    });
    if (!parser.isSet("out"))
        return app.exec();
    // Both timers start at nearly the same moment, so the scene has about 850 ms to open and
    // settle before the shot. grab() renders the window with its child widgets, and save() takes
    // the image format from the file's suffix.
    QTimer::singleShot(900, &window, [&] {
        window.grab().save(parser.value("out"));
        app.quit();
    });
    return app.exec();
}
