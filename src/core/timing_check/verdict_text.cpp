/*
 * Writes the result of a check as text for the user: verdictText for the verdict, histogramText
 * for the table of latenesses. verdictText joins a summary line, the upload, the generator's
 * intervals, the priority and one piece of advice, each made by its own function from the finished
 * figures. Nothing is judged again here; the texts follow the flags already set in the verdict.
 * The wording goes through i18n::translate, and filledIn puts the values in place of %1, %2 and so
 * on, so the order of each value list must match the numbers in its text.
 */
#include "core/timing_check/verdict_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/i18n/language.h"

namespace quellar::timing_check {

namespace {

// The length in characters of the bar for the fullest bucket.
constexpr int kBarWidth = 40;

// `format` must take exactly one double. Text beyond 31 characters is cut off by snprintf, not
// written past the buffer.
std::string number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Three decimals show whole microseconds: 1234567 ns reads "1.235".
std::string milliseconds(std::chrono::nanoseconds time, const char* format = "%.3f") {
    return number(format, std::chrono::duration<double, std::milli>(time).count());
}

// The 20 bytes, the 480 ms and the 1 % are written out in the texts and not taken from
// kUploadFloor and kUploadTolerance, so a change of those constants needs a change here and in the
// translations.
std::string uploadLines(const Verdict& verdict) {
    const UploadSummary& upload = verdict.upload;
    std::string lines = i18n::filledIn(
        i18n::translate("Quellar",
                        "Feltöltés (20 bájt): várhatóan %1 ms (a legrövidebb lehetséges 480 ms), a "
                        "leghosszabb fázis %2 ms; %3 feltöltés mérve.\n"),
        {milliseconds(upload.expectedTotal, "%.1f"), milliseconds(upload.longestPhase),
         std::to_string(upload.uploads)});
    lines +=
        verdict.uploadHeld
            ? i18n::translate("Quellar", "  A feltöltés tartja az ütemét: 480 ms-on belül 1 %.\n")
            : i18n::translate(
                  "Quellar",
                  "  A feltöltés lassú: 1 %-nál többel tart tovább 480 ms-nál. A vezérlő így "
                  "is jól veszi, mert egy fázis sem rövidebb 1 ms-nál, csak lassabban.\n");
    return lines;
}

std::string generatorLines(const Verdict& verdict) {
    // The 99.5 % and the half interval repeat kMinRateRatio and kMinSpacingIntervals in words and
    // must change with them.
    std::string lines = i18n::translate(
        "Quellar",
        "Léptetés (X tengely, a generátor ütemei 1 ms-tól; tartja, ha a lépések legalább 99,5 %-a "
        "megjön, és két lépés sem jön fél ütemnél közelebb):\n");
    for (const IntervalResult& result : verdict.intervals) {
        // The rate is a whole-number division, so 3 ms reads 333 steps/s. An interval of zero
        // would divide by zero; the check passes 1 to 4 ms.
        lines += i18n::filledIn(
            i18n::translate(
                "Quellar",
                "  %1 ms (%2 lépés/s): a névleges %3-szerese, a legközelebbi két lépés %4 ms, %5 "
                "kimaradt ütem: %6\n"),
            {std::to_string(result.interval.count()),
             std::to_string(1000 / result.interval.count()),
             number("%.4f", result.figures.rateRatio), milliseconds(result.figures.closest),
             std::to_string(result.missed),
             result.held ? i18n::translate("Quellar", "tartja")
                         : i18n::translate("Quellar", "nem tartja")});
    }
    // Empty when no interval was held, and then there is no speed to name.
    if (verdict.fastestHeld) {
        lines += i18n::filledIn(
            i18n::translate("Quellar",
                            "  A legnagyobb tartott sebesség: %1 lépés/s (%2 ms-os ütem).\n"),
            {std::to_string(1000 / verdict.fastestHeld->count()),
             std::to_string(verdict.fastestHeld->count())});
    } else {
        lines +=
            i18n::translate("Quellar", "  A generátor a vizsgált sebességek egyikét sem tartja.\n");
    }
    return lines;
}

// Chooses one of four texts, by whether the PC is fit and whether the priority is anything but
// Normal. The check passes the weakest priority of its timing threads, so a single thread at
// Normal is enough to bring up the advice on real-time priority.
std::string adviceLine(const Verdict& verdict) {
    const bool realtime = verdict.priority != timing::TimingPriority::Normal;
    if (verdict.fit) {
        return realtime ? i18n::translate("Quellar", "Ez a gép meghajtja a vezérlőt.\n")
                        : i18n::translate(
                              "Quellar",
                              "Ez a gép most meghajtja a vezérlőt, de normál prioritáson egy "
                              "terhelt gépen késhet. Biztosabbá tenné a valós idejű prioritás: a "
                              "RealtimeKit (rtkit csomag, asztali munkamenetben) vagy az rtprio "
                              "korlát (/etc/security/limits.conf).\n");
    }
    // A thread already at real-time priority gains nothing from advice to get it, so that text
    // names a quieter machine and the processor's power-saving states instead.
    return realtime
               ? i18n::translate(
                     "Quellar",
                     "Ez a gép most nem tartja az időzítést, pedig valós idejű prioritáson fut. "
                     "Ami segítene: csendesebb gép, a feltöltés és a léptetés alatt más nagy "
                     "terhelés nélkül (fordítás, virtuális gépek), és a processzor "
                     "energiatakarékos állapotainak tiltása.\n")
               : i18n::translate(
                     "Quellar",
                     "Ez a gép most nem tartja az időzítést. Ami segítene: valós idejű "
                     "prioritás, a RealtimeKit (rtkit csomag, asztali munkamenetben) vagy az "
                     "rtprio korlát (/etc/security/limits.conf), és csendesebb gép, a feltöltés és "
                     "a léptetés alatt más nagy terhelés nélkül.\n");
}

}  // namespace

// Does not look at cutShort: the caller must check it first, as a cancelled check still carries a
// verdict, made from partial figures.
std::string verdictText(const CheckResult& result) {
    // After a failure the verdict may hold only defaults, so the reason is the whole text.
    if (result.failure) {
        return *result.failure + "\n";
    }
    const Verdict& verdict = result.verdict;
    // Starts at zero, so a check without samples reports 0.000 ms.
    std::chrono::nanoseconds latest{};
    for (const LatenessSample& sample : result.lateness) {
        latest = std::max(latest, sample.lateness);
    }
    return i18n::filledIn(
               i18n::translate("Quellar",
                               "Időzítés ellenőrzése: %1 s mérés, %2 határidő, a legnagyobb késés "
                               "%3 ms.\n"),
               {number("%.1f", std::chrono::duration<double>(result.length).count()),
                std::to_string(result.lateness.size()), milliseconds(latest)}) +
           uploadLines(verdict) + generatorLines(verdict) +
           timing::timingPriorityText(verdict.priority) + adviceLine(verdict);
}

// Gives "< 1 µs" for the first bucket, "200 µs – 0.5 ms" for one between edges and "≥ 10 ms" for
// the last. The unit is chosen for each edge, so one label can hold both.
std::string bucketText(const LatenessBucket& bucket) {
    if (bucket.from == std::chrono::nanoseconds::zero() && bucket.to) {
        return "< " + edgeText(*bucket.to);
    }
    if (!bucket.to) {
        return "≥ " + edgeText(bucket.from);
    }
    return edgeText(bucket.from) + " – " + edgeText(*bucket.to);
}

std::string histogramText(const std::vector<LatenessBucket>& buckets) {
    // The fullest bucket sets the scale for all the bars, so it has to be known before the first
    // line is written.
    std::uint64_t most = 0;
    for (const LatenessBucket& bucket : buckets) {
        most = std::max(most, bucket.count);
    }
    std::string text = i18n::translate(
        "Quellar", "Ébredési késés a határidőhöz képest (a sávok hossza logaritmikus):\n");
    for (const LatenessBucket& bucket : buckets) {
        // The logarithm keeps a few late samples visible beside thousands of early ones: with 9999
        // in the fullest bucket, 99 samples get 20 marks and 9 get 10. Adding 1 gives a single
        // sample a logarithm above zero. An empty bucket is handled apart, which also avoids
        // dividing zero by zero when all are empty.
        const int bar =
            bucket.count == 0
                ? 0
                : std::max(1, static_cast<int>(std::lround(
                                  kBarWidth * std::log10(static_cast<double>(bucket.count) + 1) /
                                  std::log10(static_cast<double>(most) + 1))));
        char count[32];
        // Nine places, right-aligned, keep the bars in one column. The cast makes the argument
        // match %llu on every platform.
        std::snprintf(count, sizeof count, "%9llu", static_cast<unsigned long long>(bucket.count));
        std::string label = "  " + bucketText(bucket);
        // Padded by characters on the screen, not bytes: "µ" and "–" take two and three.
        std::size_t shown = 0;
        for (const unsigned char c : label) {
            // In UTF-8 the bytes that continue a character have 10 as their top two bits; skipping
            // them counts characters. "  200 µs – 0.5 ms" is 20 bytes but 17 characters, so it
            // gets one space.
            shown += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        // The sizes are unsigned: without the comparison a label longer than 18 would wrap to a
        // huge padding.
        label.append(shown < 18 ? 18 - shown : 0, ' ');
        // The space before the bar goes in only with a bar, so lines of empty buckets end at the
        // count.
        text += label + count +
                (bar > 0 ? " " + std::string(static_cast<std::size_t>(bar), '#') : "") + "\n";
    }
    return text;
}

}  // namespace quellar::timing_check
