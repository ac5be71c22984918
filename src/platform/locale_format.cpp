#include "platform/locale_format.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace {

// Removes the time-zone fields from a locale time format: the clock shows a
// wall time of its own, which has no zone.
QString WithoutZone(QString format) {
    format.remove(QLatin1Char('t'));
    return format.simplified();
}

// A time format without its seconds (and milliseconds), with the separator
// that stood before them: "HH:mm:ss" gives "HH:mm".
QString WithoutSeconds(QString format) {
    static const QRegularExpression seconds(QStringLiteral("[^\\w']?s{1,2}(?:[^\\w']?z{1,3})?"));
    format.remove(seconds);
    return format.trimmed();
}

// The locale's short time format with seconds added after the minutes when it
// has none of its own.
QString WithSeconds(const QString& shortFormat) {
    if (shortFormat.contains(QLatin1Char('s'))) return shortFormat;
    const int m = shortFormat.lastIndexOf(QLatin1String("mm"));
    if (m < 0) return shortFormat + QStringLiteral(":ss");
    QString f = shortFormat;
    f.insert(m + 2, QStringLiteral(":ss"));
    return f;
}

class SystemLocaleFormat final : public LocaleFormat {
public:
    QString ShortDate(const civil::SystemTime& t) const override {
        return QLocale::system().toString(QDate(t.wYear, t.wMonth, t.wDay), QLocale::ShortFormat);
    }
    QString Time(const civil::SystemTime& t, bool withSeconds) const override {
        const QLocale locale = QLocale::system();
        QString format = WithoutZone(locale.timeFormat(QLocale::ShortFormat));
        format = withSeconds ? WithSeconds(format) : WithoutSeconds(format);
        return locale.toString(QTime(t.wHour, t.wMinute, t.wSecond), format);
    }
};

}  // namespace

std::unique_ptr<LocaleFormat> MakeSystemLocaleFormat() { return std::make_unique<SystemLocaleFormat>(); }
