#include "alarm/alarm_list_text.h"

#include <algorithm>
#include <array>

std::vector<int> ReadListNumbers(const QString& text, std::initializer_list<int> defaults) {
    std::vector<int> out(defaults);
    const QString t = text.left(kListTextLength);
    qsizetype pos = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (pos >= t.size()) break;  // the rest keep their defaults
        bool negative = false;
        if (t[pos] == u'-' || t[pos] == u'+') negative = t[pos++] == u'-';
        // Accumulate as the platform's decimal reader does: an overlong
        // number wraps instead of failing.
        unsigned n = 0;
        while (pos < t.size() && t[pos] >= u'0' && t[pos] <= u'9') n = n * 10u + (t[pos++].unicode() - u'0');
        out[k] = static_cast<int>(negative ? 0u - n : n);
        if (pos < t.size()) ++pos;  // the separator
    }
    return out;
}

QString NumberList(std::initializer_list<int> numbers, const char16_t* after) {
    // Written into one buffer and copied once: a list is written for every
    // alarm, and settings files may hold thousands.
    char16_t buf[16 * 13];
    qsizetype n = 0;
    std::size_t k = 0;  // the next separator
    int count = 0;
    for (int number : numbers) {
        if (count++ >= 16) break;
        char16_t digits[11];
        int d = 0;
        unsigned u = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
        do {
            digits[d++] = static_cast<char16_t>(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (number < 0) buf[n++] = u'-';
        while (d > 0) buf[n++] = digits[--d];
        if (after[k] != u'\0') buf[n++] = after[k++];
    }
    // A table of alarms repeats the same lists ("0,0,0," in most of them):
    // a text made lately on this thread is shared rather than made again.
    // Records make their lists in one order, so the look starts after the
    // text found last.
    struct Recent {
        std::array<QString, 8> texts;
        std::size_t next = 0;   // the slot to fill next
        std::size_t found = 0;  // the slot found last
    };
    thread_local Recent recent;
    const std::size_t kept = recent.texts.size();
    for (std::size_t k = 1; k <= kept; ++k) {
        const std::size_t i = (recent.found + k) % kept;
        const QString& t = recent.texts[i];
        if (t.size() == n && std::equal(buf, buf + n, reinterpret_cast<const char16_t*>(t.constData()))) {
            recent.found = i;
            return t;
        }
    }
    QString text(reinterpret_cast<const QChar*>(buf), n);
    recent.found = recent.next;
    recent.texts[recent.next] = text;
    recent.next = (recent.next + 1) % kept;
    return text;
}

QString CommaList(std::initializer_list<int> numbers) {
    return NumberList(numbers, u",,,,,,,,,,,,,,,,");
}
