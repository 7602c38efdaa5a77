/*
 * Assembles the program's window and governs its start and end. The constructor builds the menus,
 * the board link and the pages, then the objects that bind to them and work on the shared state.
 * load() comes next, restoring stored choices and making the first figures on the finished
 * controls. closeEvent hands the end to the lifecycle, or puts it off while a transfer runs. The
 * order in the constructor matters, because later objects take references to earlier ones.
 */
#include "window/shell/lap.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "core/app/program_version.h"
#include "core/params/edition.h"
#include "window/board_link/board_link.h"
#include "window/board_link/board_revision_menu.h"
#include "window/board_link/link_handlers.h"
#include "window/board_link/port_display.h"
#include "window/form/form_builder.h"
#include "window/form/tab_canvas.h"
#include "window/form/texts.h"
#include "window/form/twips.h"
#include "window/motor_setup/firmware_edition.h"
#include "window/motor_setup/params_editor.h"
#include "window/port_tools/port_tools.h"
#include "window/setup_files/setup_file_commands.h"
#include "window/shell/about_box.h"
#include "window/shell/info_page_text.h"
#include "window/shell/language_menu.h"
#include "window/shell/lifecycle.h"
#include "window/shell/lifecycle_choices.h"
#include "window/shell/lifecycle_tabs.h"
#include "window/shell/maker_label.h"
#include "window/shell/transfer_lockout.h"
#include "window/shell/window_placement.h"
#include "window/test_pages/diagnostics_pages.h"
#include "window/test_pages/pulse_generator.h"
#include "window/test_pages/special_functions_binding.h"

namespace quellar::window::shell {

namespace {
// Twips, turned into pixels by px(). The tab control takes 6255 of the 6720 in height, which
// leaves 465 for the bottom line: Label21 starts at 6360 and ends at 6360 + 345 = 6705, just
// inside.
constexpr int kClientWidth = 9390;
constexpr int kClientHeight = 6720;

QString windowCaption() {
    return QString::fromStdString(app::windowCaption());
}

}  // namespace

Lap::Lap(form::Environment& environment, QWidget* parent)
    : QMainWindow(parent), m_environment(environment) {
    setObjectName(QStringLiteral("Lap"));
    // Stands only until load() sets windowCaption(), the same caption that the setup file commands
    // are given below.
    setWindowTitle(QStringLiteral("Vorel CNC Quellar"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));

    m_menus = window::form::buildMenuBar(this);
    // Needs the menu bar to be built already, since the help menu's action marks the place to
    // insert before.
    addLanguageMenu(this, m_menus.Msug->menuAction(), m_environment);
    // Owned as a child of the window, not by a smart pointer. Children are deleted by the base
    // class destructor, after the members are gone, so the link outlives every unique_ptr member
    // that refers to it.
    m_boardLink = new board_link::BoardLink(m_environment, this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(window::form::px(kClientWidth), window::form::px(kClientHeight));
    setCentralWidget(client);

    m_tabs = new QTabWidget(client);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(toPixels(form::Place{0, 0, 9375, 6255}));
    m_motorSetupCanvas =
        window::form::addTabCanvas(m_tabs, QStringLiteral("page0"), form::Texts::tr("Motor Setup"));
    m_testCanvas =
        window::form::addTabCanvas(m_tabs, QStringLiteral("page1"), form::Texts::tr("Teszt"));
    m_pcLinkCanvas =
        window::form::addTabCanvas(m_tabs, QStringLiteral("page2"), form::Texts::tr("PC-Link"));
    m_infoCanvas =
        window::form::addTabCanvas(m_tabs, QStringLiteral("page3"), form::Texts::tr("Infó"));

    m_motorSetup = window::motor_setup::buildMotorSetupPage(m_motorSetupCanvas);
    m_params = std::make_unique<motor_setup::ParamsEditor>(m_motorSetup, m_menus, m_state,
                                                           m_environment.dialogs, this);
    m_specialFunctions = std::make_unique<test_pages::SpecialFunctionsBinding>(
        m_motorSetup, m_menus, m_environment.dialogs, this);
    // Takes the parameter editor and the special functions by dereferencing their pointers, so
    // both must have been made above.
    m_setupFiles = std::make_unique<setup_files::SetupFileCommands>(
        m_motorSetup, m_menus, m_state, *m_params, *m_specialFunctions, m_environment.dialogs,
        *this, windowCaption(), this);

    // From here on the test page, its LPT control and the pulse generator exist. The generator
    // stop, the tab handlers, the lifecycle and load() all reach them through m_diagnostics.
    m_diagnostics = std::make_unique<test_pages::DiagnosticsPages>(
        test_pages::DiagnosticsPages::Canvases{m_testCanvas, m_pcLinkCanvas, m_infoCanvas},
        *m_boardLink, m_environment, m_state);
    // Binds to controls of several pages, so it comes once every page is built.
    m_link = std::make_unique<board_link::LinkHandlers>(
        m_environment, m_menus, *m_boardLink, m_motorSetup, m_motorSetupCanvas, m_testCanvas, this);
    window::board_link::addPcLinkPortName(m_pcLinkCanvas, m_environment);
    m_portTools = std::make_unique<port_tools::PortTools>(m_environment, m_menus, *m_boardLink,
                                                          m_environment.systemCalls, this);
    // The generator is looked up at the time of the call. That holds during destruction too,
    // because m_portTools is the last member and so is destroyed before m_diagnostics.
    m_portTools->setGeneratorStop([this] { m_diagnostics->generator().stopFromOutside(); });
    m_tabHandlers =
        std::make_unique<TabStripHandlers>(*m_tabs, *m_boardLink, m_diagnostics->generator());
    m_lifecycle =
        std::make_unique<Lifecycle>(m_environment, m_state, *m_diagnostics->testPage().LPT,
                                    m_diagnostics->generator(), *m_boardLink, *m_setupFiles);
    m_lockout = std::make_unique<TransferLockout>(*m_boardLink, *m_tabs, m_menus);
    connect(m_menus.Nev, &QAction::triggered, this, [this] { Nev_Click(m_environment.dialogs); });
    // "Kilépés" unloads the window, as its close box does.
    connect(m_menus.MFkilepes, &QAction::triggered, this, &QWidget::close);

    buildBottomLabels();

    // The layout is fixed: nothing on the form follows a change of the window size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares those classes.
Lap::~Lap() = default;

// Label13 is made with an empty text and kept in a member, so that load() can fill it in through
// showMaker. The other two are complete at once and need no pointer.
void Lap::buildBottomLabels() {
    QWidget* client = centralWidget();
    const form::Look title = form::Look()
                                 .family(QStringLiteral("Times New Roman"))
                                 .size(15.75)
                                 .italic()
                                 .fore(QColor(0, 192, 0))
                                 .centred();
    // 4500 twips wide rather than 4305: the free serif font runs a little wider.
    addLabel(client, QStringLiteral("Label21"), form::Texts::tr("Tamax1 CNC Vezérlő Setup & Test"),
             form::Place{0, 6360, 4500, 345}, title);
    const form::Look web = form::Look()
                               .tip(form::Texts::tr("Quellar fejlesztői"))
                               .family(QStringLiteral("Arial"))
                               .size(8.25)
                               .bold()
                               .fore(QColor(255, 0, 0));
    // The maker's address, as quellar.conf gives it at start-up: plain text in the form's colour,
    // since it leads nowhere when clicked; the operator can select it to copy it.
    m_Label13 =
        addLabel(client, QStringLiteral("Label13"), QString(), form::Place{7200, 6240, 0, 0},
                 form::Look().family(QStringLiteral("Arial")).size(8.25).bold());
    m_Label13->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addLabel(client, QStringLiteral("Label14"), form::Texts::tr("Súgó: Infó lap"),
             form::Place{7680, 6480, 0, 0}, web);
}

// Works on controls made by the constructor, so it cannot run earlier. The stored choices are put
// back before the first figures are made, and the edition is chosen after everything else.
void Lap::load() {
    m_state.firmwareVersion = {QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("3")};
    m_state.modified = false;
    m_state.loadLevel = 0;
    restoreChoices(m_environment.settings, *m_diagnostics->testPage().LPT,
                   m_diagnostics->generator());
    m_setupFiles->lastFolder().restore(m_environment.settings);
    // Set ahead of RecomputeFigures, since the first figures are to be made with this time base.
    m_state.timeBase = params::kVorelTimeBase;
    m_motorSetup.Verz->setText(motor_setup::kUnknownFirmwareVersion);
    // The first figures are made with the design marks (Vorel, constant hold branch).
    m_params->figures().RecomputeFigures();
    m_motorSetup.Funkcio->setCurrentIndex(0);
    // Called outright, because setCurrentIndex emits no change signal when the list already stands
    // at 0.
    m_specialFunctions->showPathLength();
    setWindowTitle(windowCaption());
    m_link->revision().applyStoredRevision();
    showInfoText(*m_diagnostics->infoPage().InfoT, infoPageText(m_environment.executableFolder));
    showMaker(*m_Label13, makerOf(m_environment.executableFolder, m_environment.printError));
    m_boardLink->idleLines();
    centreOnScreen(*this);
    // Always the last step: the window opens in the Tamax edition.
    m_params->edition().MBKTamax_Click();
}

void Lap::closeEvent(QCloseEvent* event) {
    // Both conditions count: a busy link holds the close back only while the lifecycle is still
    // running. Otherwise the close goes ahead, even with a transfer under way.
    if (m_boardLink->busy() && m_lifecycle->running()) {
        // The end's questions and off come once the transfer has ended.
        event->ignore();
        // close() leads back into closeEvent. With the transfer over, busy() no longer holds and
        // the second pass takes the path below.
        m_lifecycle->afterTransfer([this] { close(); }, true);
        return;
    }
    // Runs before the event is accepted, while the window and all its objects still exist. Nothing
    // it returns is consulted, so the close always follows.
    m_lifecycle->Form_Unload();
    event->accept();
}

}  // namespace quellar::window::shell
