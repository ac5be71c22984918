#include "alarm/alarm_list_text.h"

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

QString CommaList(std::initializer_list<int> numbers) {
    QString s;
    for (int n : numbers) {
        s += QString::number(n);
        s += u',';
    }
    return s;
}
