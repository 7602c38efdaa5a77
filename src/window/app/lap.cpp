/*
 * Builds the fixed-size main window: the menu bar, a client area holding a tab control with four
 * empty canvases, and a row of labels along the bottom. The constructor does all of it in one
 * pass, and the canvas pointers are kept as members for whatever fills the pages.
 */
#include "app/lap.h"

#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTabWidget>

#include "app/form_builder.h"
#include "app/tab_canvas.h"
#include "app/twips.h"

namespace quellar::window {

namespace {
// Form units, which px and toPixels turn into pixels. The tab control is 6255 high, so 6720 - 6255
// = 465 units remain below it for the labels; the title ends at 6360 + 345 = 6705, just inside.
constexpr int kClientWidth = 9390;
constexpr int kClientHeight = 6720;
}  // namespace

// Only a reference to the environment is kept, so it must outlive the window.
Lap::Lap(Environment& environment, QWidget* parent)
    : QMainWindow(parent), m_environment(environment) {
    setObjectName(QStringLiteral("Lap"));
    setWindowTitle(QStringLiteral("Vorel CNC Quellar"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));

    m_menus = buildMenuBar(this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(px(kClientWidth), px(kClientHeight));
    setCentralWidget(client);

    m_tabs = new QTabWidget(client);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(toPixels(Place{0, 0, 9375, 6255}));
    m_motorSetupCanvas =
        addTabCanvas(m_tabs, QStringLiteral("page0"), QStringLiteral("Motor Setup"));
    m_testCanvas = addTabCanvas(m_tabs, QStringLiteral("page1"), QStringLiteral("Teszt"));
    m_pcLinkCanvas = addTabCanvas(m_tabs, QStringLiteral("page2"), QStringLiteral("PC-Link"));
    m_infoCanvas = addTabCanvas(m_tabs, QStringLiteral("page3"), QStringLiteral("Infó"));

    buildBottomLabels();

    // The layout is fixed: nothing on the form follows a change of the window size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Lap::~Lap() = default;

void Lap::buildBottomLabels() {
    // Needs the central widget to be set already; before that, centralWidget() returns null.
    QWidget* client = centralWidget();
    const Look title = Look()
                           .family(QStringLiteral("Times New Roman"))
                           .size(15.75)
                           .italic()
                           .fore(QColor(0, 192, 0))
                           .centred();
    addLabel(client, QStringLiteral("Label21"), QStringLiteral("Tamax1 CNC Vezérlő Setup & Test"),
             Place{0, 6360, 4305, 345}, title);
    // Shared by both labels on the right, so the help line carries the same tooltip, colour and
    // weight as the web address.
    const Look web = Look()
                         .tip(QStringLiteral("Quellar fejlesztői"))
                         .family(QStringLiteral("Arial"))
                         .size(8.25)
                         .bold()
                         .fore(QColor(255, 0, 0));
    addLabel(client, QStringLiteral("Label13"), QStringLiteral("quellar.invalid"),
             Place{7200, 6240, 0, 0}, web);
    addLabel(client, QStringLiteral("Label14"), QStringLiteral("Súgó: Infó lap"),
             Place{7680, 6480, 0, 0}, web);
}

void Lap::load() {}

}  // namespace quellar::window
