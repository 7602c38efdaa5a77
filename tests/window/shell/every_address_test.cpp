#include <QButtonGroup>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "core/diagnostics/phase_test.h"
#include "core/port/port_faults.h"
#include "link_window_rig.h"
#include "window/shell/lap.h"
#include "window/shell/lifecycle.h"

using quellar::testing::LinkWindowRig;

// The board keeps energised what it last received, at whatever address it sits: the end of a
// run switches off every address written this run, and moving the `LPT` selection while
// something is on first switches the old address off, as the operator would.
class EveryAddressTest : public QObject {
    Q_OBJECT
  private slots:
    void theEndSwitchesOffEveryAddressWrittenThisRun();
    void movingTheAddressWhileAPhaseIsOnSwitchesTheOldOneOff();
    void anOffThePortRefusesIsAFailure();
};

namespace {

const std::vector<std::uint8_t> kAllOff{99, 0, 16, 110, 0, 16, 120, 0, 16};

std::vector<std::uint8_t> lastNine(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() < 9 ? bytes : std::vector<std::uint8_t>(bytes.end() - 9, bytes.end());
}

// A port like the ppdev one at 0x378: it answers at its two registers only and refuses the
// rest, and once broken it refuses every write, as a ppdev port whose device went away.
class PortAt378 final : public quellar::port::Port {
  public:
    explicit PortAt378(bool& broken) : m_broken(broken) {}
    std::uint8_t read(std::uint32_t) override { return 0; }
    void write(std::uint32_t address, std::uint8_t) override {
        if (m_broken) {
            m_faults.report(quellar::port::PortFault::AccessFailed, "gone");
        } else if (!answersAt(address)) {
            m_faults.report(quellar::port::PortFault::UnknownAddress, "refused");
        }
    }
    std::optional<quellar::port::PortFailure> takeFailure() override { return m_faults.take(); }
    bool answersAt(std::uint32_t address) const override {
        return !m_broken && (address == 0x378 || address == 0x37A);
    }

  private:
    bool& m_broken;
    quellar::port::PortFaults m_faults;
};

void endUnattended(LinkWindowRig& rig, int& ends) {
    rig.environment.endProcess = [&ends] { ++ends; };
    rig.lap->lifecycle().endUnattended();
    QTRY_COMPARE(ends, 1);
}

}  // namespace

void EveryAddressTest::theEndSwitchesOffEveryAddressWrittenThisRun() {
    LinkWindowRig rig;
    // Start-up idled the link lines at 0x378; the selection moves on with nothing on.
    rig.lpt()->setCurrentRow(1);
    rig.port.clearTrace();
    int ends = 0;
    endUnattended(rig, ends);
    QCOMPARE(rig.linkBytes(0x278), kAllOff);
    QCOMPARE(rig.linkBytes(0x378), kAllOff);
    QVERIFY(!rig.lap->lifecycle().offRefused());
}

void EveryAddressTest::movingTheAddressWhileAPhaseIsOnSwitchesTheOldOneOff() {
    LinkWindowRig rig;
    const auto* group = rig.control<QButtonGroup>(QStringLiteral("phaseGroup_0"));
    // An X coil on at 0x378 through the phase test.
    const auto on = quellar::diagnostics::nextPhaseOption(
        quellar::diagnostics::offOption(quellar::board::Axis::X));
    QVERIFY(on);
    group->button(static_cast<int>(*on))->click();
    QVERIFY(quellar::testing::settle(rig.board()));
    rig.port.clearTrace();
    rig.lpt()->setCurrentRow(1);
    // At the old address: "Ki" for X, then the three off commands; nothing at the new one.
    const std::vector<std::uint8_t> old = rig.linkBytes(0x378);
    const auto ki = quellar::diagnostics::phaseSelectionBytes(
        quellar::diagnostics::offOption(quellar::board::Axis::X));
    QVERIFY(ki);
    QVERIFY(old.size() > kAllOff.size());
    QVERIFY(std::equal(ki->begin(), ki->end(), old.begin()));
    QCOMPARE(lastNine(old), kAllOff);
    QVERIFY(rig.linkBytes(0x278).empty());
    QCOMPARE(group->checkedId(),
             static_cast<int>(quellar::diagnostics::offOption(quellar::board::Axis::X)));
}

void EveryAddressTest::anOffThePortRefusesIsAFailure() {
    struct Case {
        const char* name;
        int row;
        bool breaks;
        bool refused;
    };
    const Case cases[] = {
        {"at the port's address", 0, false, false},
        // The selected address is none of the port's registers: the board that received the
        // writes, at 0x378, gets the off.
        {"selected elsewhere", 1, false, false},
        {"port gone at the end", 0, true, true},
    };
    for (const Case& c : cases) {
        bool broken = false;
        LinkWindowRig rig(LinkWindowRig::Options{.portIsSimulated = false},
                          std::make_unique<PortAt378>(broken));
        rig.lpt()->setCurrentRow(c.row);
        // The worker looks at `broken` only while it carries out a request.
        QVERIFY2(quellar::testing::settle(rig.board()), c.name);
        rig.port.clearTrace();
        broken = c.breaks;
        int ends = 0;
        endUnattended(rig, ends);
        QVERIFY2(rig.lap->lifecycle().offRefused() == c.refused, c.name);
        QVERIFY2(rig.linkBytes(0x378) == kAllOff, c.name);
    }
}

QTEST_MAIN(EveryAddressTest)
#include "every_address_test.moc"
