// The iCalendar library, loaded the first time an export or an import needs
// it: a clock that never reads or writes iCalendar does not map it, relocate
// it and keep its pages. The files that use the library include this header
// in place of <libical/ical.h>; each library function they call is then a
// pointer of IcalFunctions, found in the library when it is loaded. Only
// the library's types and constants come from its header.
#pragma once

#include <libical/ical.h>

// The library functions the program calls; a new one is added here and below.
#define MARVOLIN_ICAL_FUNCTIONS(X) \
    X(icalattach_new_from_url) \
    X(icalattach_unref) \
    X(icalcomponent_add_component) \
    X(icalcomponent_add_property) \
    X(icalcomponent_as_ical_string_r) \
    X(icalcomponent_free) \
    X(icalcomponent_get_first_component) \
    X(icalcomponent_get_first_property) \
    X(icalcomponent_get_next_component) \
    X(icalcomponent_get_next_property) \
    X(icalcomponent_isa) \
    X(icalcomponent_new) \
    X(icalcomponent_new_clone) \
    X(icaldurationtype_as_int) \
    X(icaldurationtype_null_duration) \
    X(icalmemory_free_buffer) \
    X(icalparameter_get_tzid) \
    X(icalparameter_new_tzid) \
    X(icalparameter_new_value) \
    X(icalparser_parse_string) \
    X(icalperiodtype_null_period) \
    X(icalproperty_add_parameter) \
    X(icalproperty_get_dtstart) \
    X(icalproperty_get_first_parameter) \
    X(icalproperty_get_rrule) \
    X(icalproperty_get_trigger) \
    X(icalproperty_get_value_as_string) \
    X(icalproperty_get_x) \
    X(icalproperty_get_x_name) \
    X(icalproperty_new_action) \
    X(icalproperty_new_attach) \
    X(icalproperty_new_calscale) \
    X(icalproperty_new_categories) \
    X(icalproperty_new_description) \
    X(icalproperty_new_dtend) \
    X(icalproperty_new_dtstamp) \
    X(icalproperty_new_dtstart) \
    X(icalproperty_new_exdate) \
    X(icalproperty_new_prodid) \
    X(icalproperty_new_rdate) \
    X(icalproperty_new_rrule) \
    X(icalproperty_new_summary) \
    X(icalproperty_new_transp) \
    X(icalproperty_new_trigger) \
    X(icalproperty_new_uid) \
    X(icalproperty_new_version) \
    X(icalproperty_new_x) \
    X(icalproperty_set_tzid) \
    X(icalproperty_set_x_name) \
    X(icalrecur_iterator_free) \
    X(icalrecur_iterator_new) \
    X(icalrecur_iterator_next) \
    X(icalrecurrencetype_day_day_of_week) \
    X(icalrecurrencetype_day_position) \
    X(icalrecurrencetype_from_string) \
    X(icaltime_is_null_time) \
    X(icaltime_is_utc) \
    X(icaltime_null_time) \
    X(icaltimezone_get_builtin_timezone) \
    X(icaltimezone_get_component) \
    X(icaltimezone_get_utc_timezone)

// One pointer per name in the list above. The struct has to stand before the macros at the end of
// the header: once a name is a macro, decltype(&::name) no longer names the library's function.
struct IcalFunctions {
// The type is taken from libical's own declaration, so arguments are checked as in a direct call.
// Each pointer is null until the loader fills it.
#define MARVOLIN_ICAL_POINTER(name) decltype(&::name) name = nullptr;
    MARVOLIN_ICAL_FUNCTIONS(MARVOLIN_ICAL_POINTER)
#undef MARVOLIN_ICAL_POINTER
};

// The library's functions, loaded on the first call; null when the library
// or one of its functions cannot be found (the reason goes to
// IcalLibraryError()). Callers check IcalLibraryLoaded() before any call.
const IcalFunctions* IcalLibrary();
// Loads the library too if nothing has yet, so the first call can take the time of opening it;
// later calls return the stored result.
bool IcalLibraryLoaded();
// Empty after a complete load. The text belongs to the loader, so callers must not free it.
const char* IcalLibraryError();

// The calls themselves (the loader's own file sees the plain names).
#ifndef MARVOLIN_ICAL_LOADER
#define icalattach_new_from_url (IcalLibrary()->icalattach_new_from_url)
// These macros take no parameters, so the arguments of a call stay outside and the bare name also
// yields the function pointer. Each use goes through IcalLibrary() and dereferences its result, so
// a use without a loaded library goes through a null pointer.
#define icalattach_unref (IcalLibrary()->icalattach_unref)
// The parent takes over the child, so a component that was added must not be freed on its own.
#define icalcomponent_add_component (IcalLibrary()->icalcomponent_add_component)
#define icalcomponent_add_property (IcalLibrary()->icalcomponent_add_property)
// The _r form returns a buffer that the caller owns and gives back through icalmemory_free_buffer,
// as ExportIcs does.
#define icalcomponent_as_ical_string_r (IcalLibrary()->icalcomponent_as_ical_string_r)
// Frees the properties and subcomponents as well, so one call on the calendar ends a whole export.
#define icalcomponent_free (IcalLibrary()->icalcomponent_free)
// First and next share a position kept inside the component, so a nested walk over the same
// component's children would move the outer one.
#define icalcomponent_get_first_component (IcalLibrary()->icalcomponent_get_first_component)
#define icalcomponent_get_first_property (IcalLibrary()->icalcomponent_get_first_property)
#define icalcomponent_get_next_component (IcalLibrary()->icalcomponent_get_next_component)
#define icalcomponent_get_next_property (IcalLibrary()->icalcomponent_get_next_property)
#define icalcomponent_isa (IcalLibrary()->icalcomponent_isa)
#define icalcomponent_new (IcalLibrary()->icalcomponent_new)
// The copy belongs to the caller until it is added to a parent.
#define icalcomponent_new_clone (IcalLibrary()->icalcomponent_new_clone)
#define icaldurationtype_as_int (IcalLibrary()->icaldurationtype_as_int)
#define icaldurationtype_null_duration (IcalLibrary()->icaldurationtype_null_duration)
#define icalmemory_free_buffer (IcalLibrary()->icalmemory_free_buffer)
#define icalparameter_get_tzid (IcalLibrary()->icalparameter_get_tzid)
#define icalparameter_new_tzid (IcalLibrary()->icalparameter_new_tzid)
#define icalparameter_new_value (IcalLibrary()->icalparameter_new_value)
// Returns a tree that the caller frees with icalcomponent_free, or null when nothing could be
// parsed.
#define icalparser_parse_string (IcalLibrary()->icalparser_parse_string)
#define icalperiodtype_null_period (IcalLibrary()->icalperiodtype_null_period)
#define icalproperty_add_parameter (IcalLibrary()->icalproperty_add_parameter)
#define icalproperty_get_dtstart (IcalLibrary()->icalproperty_get_dtstart)
#define icalproperty_get_first_parameter (IcalLibrary()->icalproperty_get_first_parameter)
#define icalproperty_get_rrule (IcalLibrary()->icalproperty_get_rrule)
#define icalproperty_get_trigger (IcalLibrary()->icalproperty_get_trigger)
// The string lies in the library's ring of temporary buffers, so a caller that keeps it must copy
// it.
#define icalproperty_get_value_as_string (IcalLibrary()->icalproperty_get_value_as_string)
#define icalproperty_get_x (IcalLibrary()->icalproperty_get_x)
#define icalproperty_get_x_name (IcalLibrary()->icalproperty_get_x_name)
#define icalproperty_new_action (IcalLibrary()->icalproperty_new_action)
#define icalproperty_new_attach (IcalLibrary()->icalproperty_new_attach)
#define icalproperty_new_calscale (IcalLibrary()->icalproperty_new_calscale)
#define icalproperty_new_categories (IcalLibrary()->icalproperty_new_categories)
#define icalproperty_new_description (IcalLibrary()->icalproperty_new_description)
#define icalproperty_new_dtend (IcalLibrary()->icalproperty_new_dtend)
#define icalproperty_new_dtstamp (IcalLibrary()->icalproperty_new_dtstamp)
#define icalproperty_new_dtstart (IcalLibrary()->icalproperty_new_dtstart)
#define icalproperty_new_exdate (IcalLibrary()->icalproperty_new_exdate)
#define icalproperty_new_prodid (IcalLibrary()->icalproperty_new_prodid)
#define icalproperty_new_rdate (IcalLibrary()->icalproperty_new_rdate)
#define icalproperty_new_rrule (IcalLibrary()->icalproperty_new_rrule)
#define icalproperty_new_summary (IcalLibrary()->icalproperty_new_summary)
#define icalproperty_new_transp (IcalLibrary()->icalproperty_new_transp)
#define icalproperty_new_trigger (IcalLibrary()->icalproperty_new_trigger)
#define icalproperty_new_uid (IcalLibrary()->icalproperty_new_uid)
#define icalproperty_new_version (IcalLibrary()->icalproperty_new_version)
// Sets only the value; icalproperty_set_x_name has to follow to give the property its name, as
// AddX does.
#define icalproperty_new_x (IcalLibrary()->icalproperty_new_x)
#define icalproperty_set_tzid (IcalLibrary()->icalproperty_set_tzid)
#define icalproperty_set_x_name (IcalLibrary()->icalproperty_set_x_name)
// Iterators from icalrecur_iterator_new belong to the caller and end here.
#define icalrecur_iterator_free (IcalLibrary()->icalrecur_iterator_free)
#define icalrecur_iterator_new (IcalLibrary()->icalrecur_iterator_new)
// Gives the null time once the rule has no more occurrences, so a loop can end on
// icaltime_is_null_time.
#define icalrecur_iterator_next (IcalLibrary()->icalrecur_iterator_next)
#define icalrecurrencetype_day_day_of_week (IcalLibrary()->icalrecurrencetype_day_day_of_week)
// For a BYDAY entry such as -1MO the position is -1, counted from the end; 0 means every such
// weekday.
#define icalrecurrencetype_day_position (IcalLibrary()->icalrecurrencetype_day_position)
#define icalrecurrencetype_from_string (IcalLibrary()->icalrecurrencetype_from_string)
#define icaltime_is_null_time (IcalLibrary()->icaltime_is_null_time)
#define icaltime_is_utc (IcalLibrary()->icaltime_is_utc)
#define icaltime_null_time (IcalLibrary()->icaltime_null_time)
// The returned zone belongs to the library and must not be freed; null means the name is unknown.
#define icaltimezone_get_builtin_timezone (IcalLibrary()->icaltimezone_get_builtin_timezone)
#define icaltimezone_get_component (IcalLibrary()->icaltimezone_get_component)
#define icaltimezone_get_utc_timezone (IcalLibrary()->icaltimezone_get_utc_timezone)
#endif
