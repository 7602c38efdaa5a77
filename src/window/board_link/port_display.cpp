#include "window/board_link/port_display.h"

#include <QLabel>

#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/form_builder.h"
#include "window/form/texts.h"

namespace quellar::window::board_link {

namespace {

// Right-aligned in the free strip above "Adatátvitel állapota:", ending just left of the
// full-step boxes in front of `Letolt`.
constexpr form::Place kMotorSetupPlace{240, 5610, 5280, 240};
// Above the `LPT` list, right-aligned to its right edge, clear of the page heading.
constexpr form::Place kTestPlace{5880, 420, 3255, 240};
// Right of the PC-Link hint, right-aligned to the right edge of the Z frame, above the frames.
constexpr form::Place kPcLinkPlace{6900, 600, 2235, 240};

const QColor kWarning(192, 0, 0);

QLabel* addPortName(QWidget* canvas, const QString& name, form::Place where,
                    const form::Environment& environment) {
    const QString tip = environment.portIsSimulated
                            ? form::Texts::tr(
                                  "Nincs valódi port: a kiküldött adatok nem jutnak "
                                  "el a vezérlőhöz.")
                            : form::Texts::tr("Ezen a porton éri el a program a vezérlőt.");
    form::Look look = form::Look().tip(tip).right();
    if (environment.portIsSimulated) {
        look = look.fore(kWarning);
    }
    return addLabel(canvas, name, QStringLiteral("Port: ") + environment.portName, where, look);
}

}  // namespace

QLabel* addMotorSetupPortName(QWidget* canvas, const form::Environment& environment) {
    return addPortName(canvas, QStringLiteral("PortName0"), kMotorSetupPlace, environment);
}

void showStallsOn(QLabel* label, BoardLink& link) {
    const QString name = label->text();
    const QPalette palette = label->palette();
    QObject::connect(&link, &BoardLink::transferStalled, label, [label](const QString& status) {
        QPalette warning = label->palette();
        warning.setColor(QPalette::WindowText, kWarning);
        label->setPalette(warning);
        label->setText(status);
    });
    QObject::connect(&link, &BoardLink::transferFinished, label, [label, name, palette] {
        label->setPalette(palette);
        label->setText(name);
    });
}

QLabel* addTestPortName(QWidget* canvas, const form::Environment& environment) {
    return addPortName(canvas, QStringLiteral("PortName1"), kTestPlace, environment);
}

QLabel* addPcLinkPortName(QWidget* canvas, const form::Environment& environment) {
    return addPortName(canvas, QStringLiteral("PortName2"), kPcLinkPlace, environment);
}

}  // namespace quellar::window::board_link
