"""Writes a registry file of alarms of every kind for the iCalendar tests:
  ics_mixed_alarms.py FILE            a table of every schedule once
  ics_mixed_alarms.py FILE --count N  N alarms, the table's kinds in turn
All alarms are on."""
import sys

KEY = r'HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'

# Type, AlarmTime "month/day,hour:minute,weekday rule", extra values.
KINDS = [
    (2, '1/1,7:0,0', {}),                                  # daily
    (2, '1/1,-1:15,0', {}),                                # every hour
    (1, '1/1,6:45,0', {'AlarmWeek': 42}),                  # 月水金
    (1, '1/1,-1:5,0', {'AlarmWeek': 65}),                  # weekend, every hour
    (0, '0/15,12:0,0', {}),                                # every month on the 15th
    (0, '0/0,9:0,0', {}),                                  # every month's end
    (0, '0/31,10:0,0', {}),                                # the 31st, where a month has one
    (0, '-1/5,6:30,0', {}),                                # odd months
    (0, '-2/31,22:0,0', {}),                               # even months on the 31st
    (0, '-8/15,8:0,0', {}),                                # 1,7月
    (0, '2/29,8:0,0', {}),                                 # leap days
    (0, '5/5,-1:30,0', {}),                                # every hour of 5/5
    (0, '0/10,7:0,1', {}),                                 # the 10th, Sat/Sun -> Monday
    (0, '0/10,7:0,2', {}),                                 # the 10th, Sat/Sun -> Friday
    (0, '12/24,20:0,0', {'AlarmYear': 37}),                # 2027/12/24 only
    (3, '1/1,0:0,0', {'AlarmBetWeen': '"1,1,4,0,"'}),      # an hour before the first kind
    (3, '1/1,0:0,0', {'AlarmBetWeen': '"5,2,3,0,"'}),      # two days before the 15th
    (4, '1/1,0:0,0', {'AlarmRandom': '"1,3,0,"'}),         # about once a day
    (2, '1/1,7:0,0', {'AlarmZone': '"2,0,0,"'}),           # 7:00 in world-clock place 2
    (2, '1/1,7:0,0', {'AlarmHoliday': 1}),                 # not on holidays
    (1, '1/1,8:0,0', {'AlarmWeek': 62, 'AlarmHoliday': 3}),  # working days
    (2, '1/1,-1:0,0', {'AlarmHoliday': 2}),                # every hour of holidays
    (2, '1/1,7:0,0', {'AlarmHoliday': 4}),                 # office days
    (0, '0/11,7:0,0', {'AlarmHoliday': 1}),                # the 11th, not on holidays
]


def value(name, v):
    if isinstance(v, int):
        return '"%s"=dword:%08x' % (name, v)
    return '"%s"=%s' % (name, v)


def main():
    path = sys.argv[1]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else len(KINDS)
    lines = ['Windows Registry Editor Version 5.00', '', '[%s]' % KEY, value('AlarmNumber', count)]
    for n in range(1, count + 1):
        kind = (n - 1) % len(KINDS)
        t, time, extra = KINDS[kind]
        extra = dict(extra)
        if t == 3:  # relative alarms follow the same kind in their own round
            target, amount, unit, after = extra['AlarmBetWeen'].strip('"').split(',')[:4]
            extra['AlarmBetWeen'] = '"%d,%s,%s,%s,"' % (int(target) + n - 1 - kind, amount, unit, after)
        lines += ['', '[%s\\%02d]' % (KEY, n), value('AlarmON', 1), value('AlarmType', t),
                  '"AlarmTime"="%s"' % time, '"AlarmMES"="予定 %d"' % n]
        lines += [value(k, v) for k, v in extra.items()]
    with open(path, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')


main()
