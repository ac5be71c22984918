"""Reads the program's iCalendar files with independent readers (icalendar,
dateutil) and writes calendars of their own, for the end-to-end tests.

  expand FILE RINGS N      every alarm event's first N occurrences equal the
                           rings of `--rings` (RINGS: its output)
  holidays FILE MONTHS     the holiday events equal the holidays of the
                           `--month` listings concatenated in MONTHS
  write FILE               a calendar of five recurring events
  next FILE AT             each event's first occurrence after AT
  same FILE1 FILE2         the two calendars hold the same events
"""
import datetime
import sys

from dateutil import rrule
import icalendar


def naive(value):
    if isinstance(value, datetime.datetime) and value.tzinfo is not None:
        return value.replace(tzinfo=None)
    return value


def read(path):
    with open(path, 'rb') as f:
        return icalendar.Calendar.from_ical(f.read())


def times(prop):
    """The date-times of an RDATE or EXDATE property (one or a list)."""
    out = []
    for p in prop if isinstance(prop, list) else [prop]:
        out.extend(naive(d.dt) for d in p.dts)
    return out


def occurrences(event, count, after=None):
    start = naive(event.decoded('DTSTART'))
    rules = rrule.rruleset()
    if 'RRULE' in event:
        rules.rrule(rrule.rrulestr(event['RRULE'].to_ical().decode(), dtstart=start))
    else:
        rules.rdate(start)
    for d in times(event['RDATE']) if 'RDATE' in event else []:
        rules.rdate(d)
    for d in times(event['EXDATE']) if 'EXDATE' in event else []:
        rules.exdate(d)
    out = []
    for t in rules:
        if after is not None and t <= after:
            continue
        out.append(t)
        if len(out) == count:
            break
    return out


def uid_number(event):
    uid = str(event['UID'])
    return int(uid.split('@')[0].split('-')[1]) if uid.startswith('alarm-') else None


def expand(path, rings_path, count):
    rings = {}
    for line in open(rings_path, encoding='utf-8'):
        fields = line.rstrip('\n').split('\t')
        rings[int(fields[0])] = [datetime.datetime.strptime(f, '%Y-%m-%dT%H:%M') for f in fields[1:]]
    bad = 0
    seen = set()
    for event in read(path).walk('VEVENT'):
        n = uid_number(event)
        if n is None:
            continue
        seen.add(n)
        want = rings.get(n, [])[:count]
        got = occurrences(event, len(want) if want else count)
        if got != want:
            bad += 1
            print('alarm %d: %s\n  expected %s' % (n, [t.isoformat() for t in got], [t.isoformat() for t in want]))
    ringing = {n for n, r in rings.items() if r}
    if seen != ringing:
        bad += 1
        print('events for alarms %s, ringing alarms %s' % (sorted(seen), sorted(ringing)))
    print('%d alarm events checked' % len(seen))
    return bad


def holidays(path, months_path):
    want = {}
    for line in open(months_path, encoding='utf-8'):
        f = line.rstrip('\n').split('\t')
        if len(f) > 3 and f[2] != '0':  # date, weekday, holiday mark, holiday, ...
            want[datetime.date.fromisoformat(f[0])] = f[3]
    got = {}
    for event in read(path).walk('VEVENT'):
        if '祝日' in str(event.get('CATEGORIES').to_ical().decode() if event.get('CATEGORIES') else ''):
            got[event.decoded('DTSTART')] = str(event['SUMMARY'])
            if event.decoded('DTEND') != event.decoded('DTSTART') + datetime.timedelta(days=1):
                print('holiday %s is not one whole day' % event.decoded('DTSTART'))
                return 1
    bad = 0
    if sorted(got) != sorted(want):
        print('holiday dates differ: only in the file %s, only in --month %s' %
              (sorted(set(got) - set(want))[:5], sorted(set(want) - set(got))[:5]))
        bad += 1
    for day, name in got.items():
        if day in want and not want[day].startswith(name):
            print('%s: %s in the file, %s in --month' % (day, name, want[day]))
            bad += 1
    print('%d holidays checked' % len(got))
    return bad


def write(path):
    cal = icalendar.Calendar()
    cal.add('prodid', '-//test readers//events//EN')
    cal.add('version', '2.0')
    events = [
        ('毎日の予定', datetime.datetime(2027, 1, 4, 8, 0), {'FREQ': 'DAILY'}),
        ('月水金の予定', datetime.datetime(2027, 1, 4, 7, 30), {'FREQ': 'WEEKLY', 'BYDAY': ['MO', 'WE', 'FR']}),
        ('毎月15日の予定', datetime.datetime(2027, 1, 15, 12, 0), {'FREQ': 'MONTHLY', 'BYMONTHDAY': 15}),
        ('毎年の予定', datetime.datetime(2027, 3, 3, 9, 0), {'FREQ': 'YEARLY'}),
        ('月末の平日の予定', datetime.datetime(2027, 1, 29, 18, 0),
         {'FREQ': 'MONTHLY', 'BYDAY': ['MO', 'TU', 'WE', 'TH', 'FR'], 'BYSETPOS': -1}),
    ]
    for k, (summary, start, rule) in enumerate(events):
        e = icalendar.Event()
        e.add('uid', 'readers-%d@example.org' % k)
        e.add('dtstamp', datetime.datetime(2027, 1, 1, tzinfo=datetime.timezone.utc))
        e.add('summary', summary)
        e.add('dtstart', start)
        e.add('rrule', rule)
        a = icalendar.Alarm()
        a.add('action', 'DISPLAY')
        a.add('description', summary)
        a.add('trigger', datetime.timedelta(minutes=-10))
        e.add_component(a)
        cal.add_component(e)
    with open(path, 'wb') as f:
        f.write(cal.to_ical())
    return 0


def next_after(path, at):
    after = datetime.datetime.strptime(at, '%Y-%m-%dT%H:%M')
    for event in read(path).walk('VEVENT'):
        # The reminder rings 10 minutes before each occurrence.
        first = occurrences(event, 1, after + datetime.timedelta(minutes=10))[0] - datetime.timedelta(minutes=10)
        print('%s\t%s' % (event['SUMMARY'], first.strftime('%Y-%m-%dT%H:%M')))
    return 0


def same(path1, path2):
    def events(path):
        out = {}
        for e in read(path).walk('VEVENT'):
            out[str(e['UID'])] = {k: tuple(p.to_ical() for p in (e[k] if isinstance(e[k], list) else [e[k]]))
                                  for k in ('SUMMARY', 'DTSTART', 'DTEND', 'RRULE', 'RDATE', 'EXDATE', 'CATEGORIES')
                                  if k in e}
        return out
    a, b = events(path1), events(path2)
    if a != b:
        for uid in sorted(set(a) | set(b)):
            if a.get(uid) != b.get(uid):
                print('%s: %s / %s' % (uid, a.get(uid), b.get(uid)))
                break
        return 1
    print('%d events alike' % len(a))
    return 0


if __name__ == '__main__':
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == 'expand':
        sys.exit(1 if expand(args[0], args[1], int(args[2])) else 0)
    if cmd == 'holidays':
        sys.exit(1 if holidays(args[0], args[1]) else 0)
    if cmd == 'write':
        sys.exit(write(args[0]))
    if cmd == 'next':
        sys.exit(next_after(args[0], args[1]))
    if cmd == 'same':
        sys.exit(same(args[0], args[1]))
    sys.exit(2)
