// The page around the emulated PC: start buttons, the picture in a 4:3
// canvas, the text screen, full screen, the front panel, and a test switch
// in the URL. This script holds what the page's other scripts share: its
// elements and the test switch. They follow it in this order:
// page_layout.js (where the picture and its text go), page_screen.js (what
// the page shows), page_frames.js (when it shows it and when the run
// wakes), page_panel.js (the front panel), page_save.js (the adapter's state
// as a download), page_scrub.js (any picture's X-ray) and page_run.js (the
// runs and the page's start).
//
// The machine runs on the page's thread and hands over every picture it
// finishes (at each retrace, 70 a second); the page keeps only the latest
// and shows it at the browser's animation frames, so the browser's refresh
// rate never changes the run. The machine waits for animation frames, so the
// page wakes once a display frame to run and draw alike (page_frames.js).
//
// Test switch: ?clock=virtual runs without waiting (as fast as the machine
// goes), &time=HH:MM:SS.hh fixes the time of day the programs read (any
// other form is refused, as `record --time-of-day` refuses it, and the page
// then runs nothing), and
// &capture=N,M,... keeps the picture canvas's pixels at those retraces,
// &xray=on starts every run with the X-ray on.
'use strict';

const elements = {
    stage : document.getElementById('stage'),
    screen : document.getElementById('screen'),
    text : document.getElementById('text-screen'),
    status : document.getElementById('status'),
    fullScreen : document.getElementById('full-screen'),
    starts : [], // one a program, made once the emulated PC has loaded (page_run.js)
    beside : document.getElementById('beside'),
    registers : document.getElementById('registers'),
    probe : document.getElementById('probe'),
    scrubControls : document.getElementById('scrub'),
    scrubber : document.getElementById('scrubber'),
    scrubbed : document.getElementById('scrubbed'),
    panel :
        [ 'xray', 'pause', 'step', 'back', 'save', 'line', 'store' ].map(
            (name) => document.getElementById(name)),
};

// ---- The test switch --------------------------------------------------------

// How many characters of a value a message echoes before it cuts it short.
const PrintableLimit = 64;

// Characters a message never shows as they are: control characters (C0,
// DEL, C1) and those that reorder or hide the text around them.
function Hidden(code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code === 0x061C || code === 0x200E ||
           code === 0x200F || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

// `value` as a message may echo it, as the programs' messages do: one line
// of bounded length, a backslash doubled, hidden characters as escapes, and
// beyond PrintableLimit characters cut, with its length in bytes.
function Printable(value)
{
    const named = {'\x1b' : '\\e', '\n' : '\\n', '\r' : '\\r', '\t' : '\\t', '\\' : '\\\\'};
    const characters = Array.from(value);
    const shown = characters.slice(0, PrintableLimit).map((character) => {
        const code = character.codePointAt(0);
        if (named[character]) {
            return named[character];
        }
        if (!Hidden(code)) {
            return character;
        }
        const hex = code.toString(16).toUpperCase();
        return code < 0x80 ? '\\x' + hex.padStart(2, '0') : `\\u{${hex.padStart(4, '0')}}`;
    });
    const cut = characters.length > PrintableLimit
                    ? `... (${new TextEncoder().encode(value).length} bytes)`
                    : '';
    return shown.join('') + cut;
}

// The time of day in centiseconds since midnight, from HH:MM:SS.hh as
// `record --time-of-day` takes it; null for any other text.
function ParseTimeOfDay(text)
{
    const time = /^([0-9]{2}):([0-9]{2}):([0-9]{2})\.([0-9]{2})$/.exec(text);
    if (!time) {
        return null;
    }
    const [hours, minutes, seconds, hundredths] = time.slice(1).map(Number);
    if (hours > 23 || minutes > 59 || seconds > 59) {
        return null;
    }
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

// The switch as given in the URL; `refusal` says why the page runs nothing
// when a value is not one it takes.
function ReadTestSwitch(search)
{
    const parameters = new URLSearchParams(search);
    const options = {virtualClock : parameters.get('clock') === 'virtual', timeOfDay : -1};
    if (parameters.has('time')) {
        const text = parameters.get('time');
        const timeOfDay = ParseTimeOfDay(text);
        if (timeOfDay === null) {
            options.refusal = `time=${Printable(text)}: give HH:MM:SS.hh, such as 13:45:07.25`;
        } else {
            options.timeOfDay = timeOfDay;
        }
    }
    options.xray = parameters.get('xray') === 'on';
    options.capture =
        new Set((parameters.get('capture') || '').split(',').filter(Boolean).map(Number));
    return options;
}
const testSwitch = ReadTestSwitch(location.search);
