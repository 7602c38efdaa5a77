#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <optional>

#include "window/form/fonts.h"
#include "window/shell/language_choice.h"
#include "window/shell/lap.h"
#include "window_fixture.h"

using quellar::testing::WindowFixture;

namespace {

// A language of the window: Hungarian is written in the sources; any other language installs
// its translation before the window is built.
struct Language {
    const char* code;
    void (*install)();
};

void installEnglish() {
    quellar::window::shell::installLanguage(quellar::i18n::Language::English);
}

// Hungarian first: once English is installed, it stays for the rest of the run.
constexpr std::array<Language, 2> kLanguages{{{"hu", nullptr}, {"en", &installEnglish}}};

struct Misfit {
    int needed;
    int available;
};

std::optional<Misfit> compare(int needed, int available) {
    if (needed > available) {
        return Misfit{needed, available};
    }
    return std::nullopt;
}

int textWidth(const QWidget* control, const QString& text) {
    return control->fontMetrics().size(Qt::TextSingleLine, text).width();
}

int buttonContentsWidth(const QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button).width();
}

// What the caption of a control needs beyond what it has, if anything: its width on one line,
// or for a word-wrapped label its height at its width.
std::optional<Misfit> misfitOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty()) {
            return std::nullopt;
        }
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        if (label->wordWrap()) {
            return compare(label->heightForWidth(label->width()), label->height());
        }
        return compare(textWidth(label, label->text()), room.width());
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        return compare(textWidth(box, box->text()),
                       buttonContentsWidth(box, QStyle::SE_CheckBoxContents));
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
        return compare(textWidth(option, option->text()),
                       buttonContentsWidth(option, QStyle::SE_RadioButtonContents));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        return compare(textWidth(button, button->text()),
                       buttonContentsWidth(button, QStyle::SE_PushButtonContents));
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, frame);
        return compare(caption.left() + textWidth(frame, frame->title()), frame->width());
    }
    return std::nullopt;
}

}  // namespace

// Every caption of the form fits its control in the fonts the package brings (Liberation), in
// every language of the window: nothing is cut or hidden.
class CaptionFitTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
};

void CaptionFitTest::initTestCase() {
    if (!quellar::window::form::formFontsInstalled()) {
        QSKIP("the Liberation fonts are not installed (Debian package fonts-liberation)");
    }
    quellar::window::form::installFormFonts();
}

void CaptionFitTest::everyCaptionFitsItsControl_data() {
    QTest::addColumn<std::size_t>("language");
    for (std::size_t k = 0; k < kLanguages.size(); ++k) {
        QTest::newRow(kLanguages[k].code) << k;
    }
}

void CaptionFitTest::everyCaptionFitsItsControl() {
    QFETCH(std::size_t, language);
    if (kLanguages[language].install != nullptr) {
        kLanguages[language].install();
    }
    WindowFixture fixture;
    QTabWidget* tabs = fixture.lap().tabs();

    QStringList misfits;
    int checked = 0;
    const auto check = [&misfits, &checked](const QWidget* control, const QString& where) {
        ++checked;
        if (const auto misfit = misfitOf(control)) {
            misfits << QStringLiteral("%1 %2 needs %3 px, has %4")
                           .arg(control->objectName(), where)
                           .arg(misfit->needed)
                           .arg(misfit->available);
        }
    };
    // The bit boxes on "Teszt" name the signals of the board revision chosen.
    for (QAction* revision : {fixture.lap().menus().Mpcb32, fixture.lap().menus().Mpcb40}) {
        revision->trigger();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            const QString where =
                QStringLiteral("on \"%1\" (%2)").arg(tabs->tabText(page), revision->text());
            for (const QWidget* control : tabs->widget(page)->findChildren<QWidget*>()) {
                check(control, where);
            }
        }
    }
    for (const QWidget* control : fixture.lap().centralWidget()->findChildren<QLabel*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        check(control, QStringLiteral("below the pages"));
    }
    QVERIFY(checked > 100);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CaptionFitTest)
#include "caption_fit_test.moc"
