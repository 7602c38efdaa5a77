/*
 * Lets the user start a timing check, follows it by polling and shows its outcome. A check exists
 * exactly while m_check is set: start() creates it, and the m_look timer then calls look(), which
 * moves the progress bar until the check says it has finished. finish() then takes the check out
 * of m_check, fills the verdict and the chart and gives the controls back. cancel() changes no
 * widget, so a cancelled check also leaves through look() and finish().
 */
#include "window/port_tools/timing_check_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "core/timing_check/timing_check.h"
#include "core/timing_check/verdict_text.h"
#include "window/form/texts.h"
#include "window/port_tools/timing_chart.h"
#include "window/widgets/busy_control.h"

namespace quellar::window::port_tools {

namespace {

constexpr int kLookMilliseconds = 100;

}  // namespace

TimingCheckPanel::TimingCheckPanel(timing::RealtimeBroker* broker, QWidget* parent)
    : QGroupBox(form::Texts::tr("Időzítés ellenőrzése"), parent),
      m_broker(broker),
      m_look(new QTimer(this)) {
    setObjectName(QStringLiteral("Idozites"));
    auto* column = new QVBoxLayout(this);

    auto* hint = new QLabel(
        form::Texts::tr("Bírja-e ez a gép a vezérlő időzítését? A program saját időzítő szálai (a "
                        "PC-Link és az impulzus generátor) a választott ideig szimulált portra "
                        "dolgoznak: a valódi portra semmi sem megy, a motorok nem mozdulnak."),
        this);
    hint->setWordWrap(true);
    column->addWidget(hint);

    auto* secondsLabel = new QLabel(form::Texts::tr("A mérés ideje:"), this);
    m_seconds = new QSpinBox(this);
    m_seconds->setObjectName(QStringLiteral("IdozitesIdo"));
    // The spin box keeps the value within the check's own limits, so start() can pass it on as it
    // stands.
    m_seconds->setRange(static_cast<int>(timing_check::kShortestLength.count()),
                        static_cast<int>(timing_check::kLongestLength.count()));
    m_seconds->setValue(static_cast<int>(timing_check::kDefaultLength.count()));
    m_seconds->setSuffix(QStringLiteral(" s"));
    secondsLabel->setBuddy(m_seconds);

    m_start = new QPushButton(form::Texts::tr("Időzítés mérése"), this);
    m_start->setObjectName(QStringLiteral("IdozitesMeres"));
    connect(m_start, &QPushButton::clicked, this, &TimingCheckPanel::start);
    m_cancel = new QPushButton(form::Texts::tr("Megszakítás"), this);
    m_cancel->setObjectName(QStringLiteral("IdozitesMegszakit"));
    m_cancel->setEnabled(false);
    connect(m_cancel, &QPushButton::clicked, this, &TimingCheckPanel::cancel);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("IdozitesHaladas"));
    // Percent, to match look(), which multiplies the check's progress by 100.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setAccessibleName(form::Texts::tr("Az időzítés mérésének haladása"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(secondsLabel);
    controls->addWidget(m_seconds);
    controls->addWidget(m_progress, 1);
    controls->addWidget(m_start);
    controls->addWidget(m_cancel);
    column->addLayout(controls);

    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("IdozitesAllapot"));
    m_state->setWordWrap(true);
    column->addWidget(m_state);

    m_verdict = new QPlainTextEdit(this);
    m_verdict->setObjectName(QStringLiteral("IdozitesEredmeny"));
    m_verdict->setReadOnly(true);
    m_verdict->setAccessibleName(form::Texts::tr("Az időzítés mérésének eredménye"));
    m_verdict->setMinimumHeight(100);
    column->addWidget(m_verdict);

    m_chart = new TimingChart(this);
    column->addWidget(m_chart, 1);

    m_look->setInterval(kLookMilliseconds);
    connect(m_look, &QTimer::timeout, this, &TimingCheckPanel::look);
}

// Defaulted here and not in the header, because the unique_ptr needs the complete TimingCheck to
// delete it and the header only declares that class.
TimingCheckPanel::~TimingCheckPanel() = default;

// Does nothing while a check exists; otherwise it clears what the last run left, creates the check
// and swaps which controls are usable.
void TimingCheckPanel::start() {
    if (m_check) {
        return;
    }
    m_verdict->clear();
    m_chart->setSamples({}, 0);
    m_progress->setValue(0);
    m_state->setText(form::Texts::tr("Mérés folyik…"));
    m_check = std::make_unique<timing_check::TimingCheck>(std::chrono::seconds(m_seconds->value()),
                                                          m_broker);
    // Asked before the button is disabled, since Qt takes the focus from a widget that becomes
    // disabled and the answer would then be lost.
    const bool hadFocus = widgets::isFocusOfItsWindow(m_start);
    m_start->setEnabled(false);
    m_seconds->setEnabled(false);
    m_cancel->setEnabled(true);
    if (hadFocus) {
        m_cancel->setFocus(Qt::OtherFocusReason);
    }
    m_look->start();
}

void TimingCheckPanel::look() {
    if (!m_check) {
        return;
    }
    // The cast cuts off the fraction, so 0.376 shows as 37 %.
    m_progress->setValue(static_cast<int>(m_check->progress() * 100));
    if (m_check->finished()) {
        // finish() empties m_check, so nothing after this call may use it.
        finish();
    }
}

void TimingCheckPanel::cancel() {
    if (m_check) {
        // The panel still counts as running after this; the controls come back at the first look()
        // that finds the check finished.
        m_check->cancel();
    }
}

void TimingCheckPanel::finish() {
    m_look->stop();
    // From here running() is false and start() would accept a new run, while the local pointer
    // keeps the check, and the result read from it below, alive to the end of this function.
    const std::unique_ptr<timing_check::TimingCheck> check = std::move(m_check);
    if (check->result().cutShort) {
        m_state->setText(form::Texts::tr("A mérés megszakítva, nincs eredmény."));
        m_progress->setValue(0);
    } else {
        const timing_check::CheckResult& result = check->result();
        m_progress->setValue(100);
        // After a failure this line stays empty and the text box below it carries the message
        // alone.
        m_state->setText(result.failure ? QString()
                         : result.verdict.fit
                             ? form::Texts::tr("Kész: ez a gép meghajtja a vezérlőt.")
                             : form::Texts::tr("Kész: ez a gép nem tartja az időzítést."));
        m_verdict->setPlainText(QString::fromStdString(timing_check::verdictText(result)));
        m_chart->setSamples(result.lateness, result.linkSamples);
    }
    // The way back of the focus handling in start(): ask first, then disable. m_start must be
    // enabled before it is given the focus, because a disabled widget cannot take it.
    const bool hadFocus = widgets::isFocusOfItsWindow(m_cancel);
    m_cancel->setEnabled(false);
    m_start->setEnabled(true);
    m_seconds->setEnabled(true);
    if (hadFocus) {
        m_start->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace quellar::window::port_tools
