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
// goes), &time=HH:MM:SS.CC fixes the time of day the programs read, and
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
        [ 'xray', 'pause', 'step', 'back', 'save' ].map((name) => document.getElementById(name)),
};

// ---- The test switch --------------------------------------------------------

function ReadTestSwitch(search)
{
    const parameters = new URLSearchParams(search);
    const options = {virtualClock : parameters.get('clock') === 'virtual', timeOfDay : -1};
    const time = /^(\d{1,2}):(\d{2}):(\d{2})(?:\.(\d{2}))?$/.exec(parameters.get('time') || '');
    if (time) {
        const [hours, minutes, seconds, hundredths] =
            time.slice(1).map((part) => Number(part || 0));
        options.timeOfDay = ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
    }
    options.xray = parameters.get('xray') === 'on';
    options.capture =
        new Set((parameters.get('capture') || '').split(',').filter(Boolean).map(Number));
    return options;
}
const testSwitch = ReadTestSwitch(location.search);
