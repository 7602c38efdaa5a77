// Random sequences of setup-file opens after other opens, through the real window, checked after
// every open against a small model of the form written here from the handlers' definitions.
#include <QAction>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "setup_files.h"
#include "window/motor_setup/motor_setup_page.h"
#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::testing::open;
using quellar::testing::SetupFolder;
using quellar::testing::WindowFixture;

namespace {

// The model is this test's own: it knows the numeric value of every text because it made the
// text from the number, formats numbers with the C library, and replays the handlers of the
// form one by one. It does not call the code the window runs.
constexpr int kValues = 12;
constexpr int kAxes = 3;
constexpr int kLines = 22;
constexpr double kTamaxBase = 0.000033;
constexpr double kVorelBase = 0.0001;

constexpr unsigned kFirstSeed = 20270103;
constexpr int kSequences = 300;

int kindOf(int index) {
    return index / 3;  // 0 TF, 1 T1, 2 T2, 3 T3
}

// A number as the captions show it: at most 15 significant digits, no trailing zeros, no zero
// before the point of a number below 1, cut (not rounded) to n characters. The figures here
// stay between 0.0001 and 10^15, where "%.15g" writes no exponent.
std::string shown(double value, std::size_t n) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.15g", value);
    std::string text = digits;
    if (text.rfind("0.", 0) == 0) {
        text.erase(0, 1);
    }
    return text.substr(0, n);
}

// Rounded to the nearest integer, a tie going to the even neighbour.
double whole(double value) {
    return std::nearbyint(value);
}

struct Field {
    std::string text;  // as written on its line
    double value;      // its numeric value
};

struct Model {
    std::string texts[kValues];
    int spins[kValues];
    double timeBase = kTamaxBase;
    bool vorel = false;
    bool modified = false;
    double holdPeriod[kAxes];
    std::string captions[3 * kAxes];  // hold X Y Z, peak X Y Z, limit X Y Z
    std::optional<int> failureCode;   // of the last open

    // The numeric values of the box texts, by this model's own bookkeeping.
    double numbers[kValues];

    Model() {
        const int design[] = {91, 244, 24, 24};
        for (int i = 0; i < kValues; ++i) {
            spins[i] = design[kindOf(i)];
            texts[i] = std::to_string(spins[i]);
            numbers[i] = spins[i];
        }
        recompute();
    }

    // Hold periods, then every caption from the box texts.
    void recompute() {
        for (int a = 0; a < kAxes; ++a) {
            holdPeriod[a] = numbers[9 + a] + numbers[6 + a];
        }
        redrawHold();
        for (int a = 0; a < kAxes; ++a) {
            const double tf = numbers[a];
            const double peak = vorel ? 1.0 / (2.0 * tf * timeBase) : 1.0 / (tf * timeBase);
            captions[3 + a] = shown(peak, 7) + " S/s";
            captions[6 + a] = shown(1.0 / (numbers[3 + a] * timeBase), 7) + " S/s";
        }
    }

    // The hold captions from the kept hold periods and the T3 texts as they stand.
    void redrawHold() {
        for (int a = 0; a < kAxes; ++a) {
            const double period = holdPeriod[a];
            captions[a] = shown(1.0 / (timeBase * period), 7) + " Hz (" +
                          shown(numbers[9 + a] / period * 100.0, 4) + "%)";
        }
    }

    // A box's text is set: when it changes, a T2 box redraws the hold captions.
    void setText(int i, const std::string& text, double value) {
        if (texts[i] == text) {
            return;
        }
        texts[i] = text;
        numbers[i] = value;
        if (kindOf(i) == 2) {
            redrawHold();
        }
    }

    // A spin button is set: when it moves, the set is modified, the box shows the spin's digits
    // and every figure is recomputed.
    void setSpin(int i, int value) {
        if (spins[i] == value) {
            return;
        }
        spins[i] = value;
        modified = true;
        setText(i, std::to_string(value), value);
        recompute();
    }

    // Opens a file of these lines (22 or more for a complete file).
    void open(const std::vector<Field>& lines) {
        failureCode.reset();
        const std::size_t read = std::min<std::size_t>(lines.size(), kLines);
        for (std::size_t line = 0; line < read; ++line) {
            // From line 3 on a value is a delimited field: the blanks before it are skipped.
            std::string text = lines[line].text;
            if (line >= 2) {
                text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
            }
            const double number = whole(lines[line].value);
            if (!std::isfinite(number)) {
                failureCode = 6;
                return;
            }
            if (line < kValues) {
                if (number < 1 || number > 255) {
                    failureCode = 380;
                    return;
                }
                setText(static_cast<int>(line), text, lines[line].value);
                setSpin(static_cast<int>(line), static_cast<int>(number));
            } else if (line == 12 && (number < 0 || number > 5)) {
                failureCode = 380;
                return;
            }
        }
        if (read < kLines) {
            return;
        }
        const double major = lines[16].value;
        vorel = major <= 2;
        timeBase = major > 3 ? kTamaxBase : kVorelBase;
        recompute();
        modified = false;
    }
};

// Draws from one seeded generator, the same on every platform.
class Draw {
  public:
    explicit Draw(unsigned seed) : m_engine(seed) {}
    int below(int n) { return static_cast<int>(m_engine() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& oneOf(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }

  private:
    std::mt19937 m_engine;
};

Field number(const std::string& text) {
    return {text, std::strtod(text.c_str(), nullptr)};
}

// A parameter text: mostly one the spin already holds the whole number of, written another way
// ("24.4", " 24", "24e0", "3e1", "24abc", "&H18"), sometimes a new value, now and then one refused.
Field parameterField(Draw& draw, int spin) {
    const int n = draw.chance(85) ? spin : 1 + draw.below(255);
    const std::string digits = std::to_string(n);
    if (draw.chance(4)) {
        const Field refused[] = {{"0", 0},   {"300", 300},    {"", 0},      {"junk", 0},
                                 {"-3", -3}, number("255.5"), {"0.4", 0.4}, {"1E+400", HUGE_VAL}};
        return draw.oneOf(refused);
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "&H%X", static_cast<unsigned>(n));
    switch (draw.below(9)) {
        case 0:
            return number(digits + ".4");
        case 1:
            return number(digits + ".0");
        case 2:
            return number(n > 1 ? std::to_string(n - 1) + ".6" : "0.6");
        case 3:
            return {" " + digits, static_cast<double>(n)};
        case 4:
            return {n % 10 == 0 ? std::to_string(n / 10) + "e1" : digits + "e0",
                    static_cast<double>(n)};
        case 5:
            return {digits + "D0", static_cast<double>(n)};
        case 6:
            return {digits + "abc", static_cast<double>(n)};
        case 7:
            return {hex, static_cast<double>(n)};
        default:
            return {digits, static_cast<double>(n)};
    }
}

// The lines of a file: the twelve parameters, then the rest with its own odd values. A failing
// line now and then stops the open part-way.
std::vector<Field> randomFile(Draw& draw, const Model& model) {
    std::vector<Field> lines;
    for (int i = 0; i < kValues; ++i) {
        lines.push_back(parameterField(draw, model.spins[i]));
    }
    const Field functions[] = {{" 0", 0}, {" 3", 3}, {" 5", 5}, number("3.6"), {"", 0}};
    const Field badFunctions[] = {{"-1", -1}, {" 6", 6}, {"1E+400", HUGE_VAL}};
    lines.push_back(draw.chance(3) ? draw.oneOf(badFunctions) : draw.oneOf(functions));
    const Field tuning[] = {{"1000", 1000}, {"12abc", 12}, {"70000", 70000},
                            {"", 0},        {"abc", 0},    number("1.6")};
    lines.push_back(draw.oneOf(tuning));
    lines.push_back(draw.oneOf(tuning));
    const Field verz[] = {{"V?.?.?", 0}, {"V5.0.3", 0}, {"", 0}};
    lines.push_back(draw.oneOf(verz));
    const Field majors[] = {{" 5", 5}, {" 4", 4},  {" 3", 3},     {" 2", 2},
                            {" 0", 0}, {"abc", 0}, number("2.5"), number("3.5")};
    lines.push_back(draw.chance(2) ? Field{"1E+400", HUGE_VAL} : draw.oneOf(majors));
    const Field parts[] = {{" 0", 0}, {" 3", 3}, {"-1", -1}};
    lines.push_back(draw.oneOf(parts));
    lines.push_back(draw.chance(2) ? Field{"1D999", HUGE_VAL} : draw.oneOf(parts));
    const Field switches[] = {{"E", 0}, {"F", 0}, {"e", 0}};
    for (int axis = 0; axis < kAxes; ++axis) {
        lines.push_back(draw.oneOf(switches));
    }
    // Cut at any line, whole, or with lines after the last that are never read.
    const int shape = draw.below(100);
    if (shape < 50) {
        lines.resize(static_cast<std::size_t>(draw.below(kLines)));
    } else if (shape < 60) {
        lines.push_back({"junk", 0});
        lines.push_back({"0", 0});
    }
    return lines;
}

QByteArray bytesOf(const std::vector<Field>& lines) {
    QByteArray bytes;
    for (const Field& line : lines) {
        bytes += QByteArray::fromStdString(line.text) + "\r\n";
    }
    return bytes;
}

std::string describe(const std::vector<Field>& lines) {
    std::string text = std::to_string(lines.size()) + " lines:";
    for (const Field& line : lines) {
        text += " \"" + line.text + "\"";
    }
    return text;
}

// What the window shows differs from the model: a line per difference, empty when none.
std::string differences(WindowFixture& window, const Model& model) {
    std::string found;
    const auto compare = [&](const std::string& what, const std::string& seen,
                             const std::string& expected) {
        if (seen != expected) {
            found += "  " + what + ": window \"" + seen + "\", model \"" + expected + "\"\n";
        }
    };
    const QStringList captions{"Xttarto",  "Yttarto",  "Zttarto",  "Csucsf_0", "Csucsf_1",
                               "Csucsf_2", "Nhatar_0", "Nhatar_1", "Nhatar_2"};
    for (int c = 0; c < captions.size(); ++c) {
        compare(captions[c].toStdString(), window.textOf(captions[c]).toStdString(),
                model.captions[c]);
    }
    const auto& page = window.lap().motorSetup();
    for (int i = 0; i < kValues; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        compare("box " + std::to_string(i), page.valueBox[slot]->text().toStdString(),
                model.texts[i]);
        compare("spin " + std::to_string(i), std::to_string(page.FolLe[slot]->value()),
                std::to_string(model.spins[i]));
    }
    compare("edition", window.action("MBKVorel")->isChecked() ? "Vorel" : "Tamax",
            model.vorel ? "Vorel" : "Tamax");
    compare("time base", std::to_string(window.state().timeBase), std::to_string(model.timeBase));
    compare("modified", window.state().modified ? "yes" : "no", model.modified ? "yes" : "no");
    std::string error;
    for (const auto& message : window.dialogs.messages) {
        if (message.text.contains(QStringLiteral("Error Code:"), Qt::CaseInsensitive)) {
            error = message.text.section(QLatin1Char(' '), -1).toStdString();
        }
    }
    compare("error code", error, model.failureCode ? std::to_string(*model.failureCode) : "");
    return found;
}

struct Outcome {
    int opens = 0;
    int missedOpens = 0;
    int failed = 0;  // opens that a refused value stopped part-way
};

// One sequence from its seed; prints the seed, the files and the differences of a miss.
Outcome runSequence(unsigned seed) {
    Draw draw(seed);
    SetupFolder folder;
    WindowFixture window;
    Model model;
    Outcome outcome;
    std::string history;
    const int opens = 2 + draw.below(7);
    for (int k = 0; k < opens; ++k) {
        const std::vector<Field> lines = randomFile(draw, model);
        history += "  open " + std::to_string(k + 1) + ": " + describe(lines) + "\n";
        window.dialogs.messages.clear();
        open(window, folder.write(QStringLiteral("set%1.pwm").arg(k), bytesOf(lines)));
        model.open(lines);
        ++outcome.opens;
        outcome.failed += model.failureCode ? 1 : 0;
        const std::string found = differences(window, model);
        if (!found.empty()) {
            ++outcome.missedOpens;
            qWarning("seed %u, open %d differs from the model\n%s%s", seed, k + 1, history.c_str(),
                     found.c_str());
            // The model has lost step with the window: the rest of the sequence says nothing.
            break;
        }
    }
    return outcome;
}

}  // namespace

class RandomOpensTest : public QObject {
    Q_OBJECT

  private slots:
    void everyOpenShowsWhatTheHandlersDefine();
};

// QUELLAR_OPEN_SEED=<seed> runs the one sequence of that seed.
void RandomOpensTest::everyOpenShowsWhatTheHandlersDefine() {
    std::vector<unsigned> seeds;
    if (const char* one = std::getenv("QUELLAR_OPEN_SEED")) {
        seeds.push_back(static_cast<unsigned>(std::strtoul(one, nullptr, 10)));
    } else {
        for (int s = 0; s < kSequences; ++s) {
            seeds.push_back(kFirstSeed + static_cast<unsigned>(s));
        }
    }
    int opens = 0;
    int failed = 0;
    int missedSequences = 0;
    for (const unsigned seed : seeds) {
        const Outcome outcome = runSequence(seed);
        opens += outcome.opens;
        failed += outcome.failed;
        missedSequences += outcome.missedOpens > 0 ? 1 : 0;
    }
    qInfo("%zu sequences, %d opens (%d failed part-way), %d sequences missed", seeds.size(), opens,
          failed, missedSequences);
    QCOMPARE(missedSequences, 0);
}

QTEST_MAIN(RandomOpensTest)
#include "random_opens_test.moc"
