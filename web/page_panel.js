// The page's front panel: X-ray, pause, step on and back, save, from keys
// and buttons, and the probe under the pointer over the X-ray (see
// page_run.js for the run they act on). The panel's state is the machine's:
// the page asks the module for it and shows it, and keeps no copy.
'use strict';

// Keys of the emulated PC, not of the program (which reads none): the same
// as in the window. The machine takes them at its next picture.
const PanelKeys = {
    xray : 0,
    pause : 1,
    step : 2,
    back : 3,
    save : 4,
    line : 5,
    store : 6,
    frame : 8 // 7, what if, is the form's
};
// The bits of the panel's state as the module tells it (PagePanel).
const PanelBits = {
    xray : 1,
    paused : 2,
    frame : 4
};
const panel = {
    module : null,
};
// The what-if form: a register change for the picture the run is held at,
// typed as the program would write the port; Clear takes every change back.
const whatIf = {
    form : document.getElementById('what-if'),
    change : document.getElementById('what-if-change'),
    clear : document.getElementById('what-if-clear'),
};

// The frame diagram's switch (F), shown with the X-ray: a button of its
// own, outside the row of buttons a run enables.
const frameButton = document.getElementById('frame');

// The run's panel: whether the X-ray shows and whether the run is paused;
// neither between runs.
function PanelState()
{
    const bits = run && panel.module ? panel.module._PagePanel() : 0;
    return {
        xray : (bits & PanelBits.xray) !== 0,
        paused : (bits & PanelBits.paused) !== 0,
        frame : (bits & PanelBits.frame) !== 0
    };
}

// The buttons and the X-ray's text as the panel stands.
function FollowPanel()
{
    const state = PanelState();
    const pause = elements.panel[1];
    const label = state.paused ? 'Resume' : 'Pause';
    if (pause.textContent !== label) {
        pause.textContent = label;
    }
    if (elements.scrubControls.hidden === state.xray) {
        ShowXrayText(state.xray);
    }
    // The steps inside a frame, while paused.
    for (const name of [ 'line', 'store' ]) {
        elements.panel[PanelKeys[name]].hidden = !state.paused;
    }
    whatIf.form.hidden = !(state.xray && state.paused);
    frameButton.hidden = !state.xray;
    frameButton.setAttribute('aria-pressed', state.frame ? 'true' : 'false');
}

// A key or button of the visitor's: first back from the scrubber's picture
// to the run's, so that every key acts on the picture shown.
function Press(name)
{
    if (!run || !panel.module) {
        return;
    }
    LeaveScrubbedView();
    PressKey(name);
}

function PressKey(name)
{
    panel.module._PagePress(PanelKeys[name]);
    FollowPanel();
    WakePanel();
}

// The X-ray's text beside it (registers, probe, scrubber) shows with it;
// on the X-ray a finger probes instead of scrolling the page.
function ShowXrayText(xray)
{
    elements.registers.hidden = !xray;
    elements.probe.hidden = !xray;
    elements.screen.classList.toggle('probing', xray);
    ShowScrubber(xray);
    BesideChanged();
}

// The registers of the run's X-ray, as text.
function ShowRegisters(text)
{
    elements.registers.textContent = text;
    elements.registers.hidden = !PanelState().xray;
    BesideChanged();
}

// The probe's words for the run's X-ray, shown unless the scrubber's
// picture stands in its place.
let runProbe = '';

function ShowProbe(text)
{
    runProbe = text;
    if (!ScrubbedViewOpen()) {
        elements.probe.textContent = text;
    }
}

// A run held at a picture goes on to look at what came.
function WakePanel()
{
    const wake = panel.module.wakePanel;
    if (wake) {
        panel.module.wakePanel = null;
        wake();
    }
}

// The pointer over the X-ray, in the X-ray's own pixels, or gone from it. A
// finger probes where it touches and as it drags, and the probe stays when
// it is lifted, until the next touch. Over the scrubber's picture the run's
// X-ray is not shown, so nothing is probed.
function Point(event)
{
    if (!run || !panel.module || ScrubbedViewOpen()) {
        return;
    }
    if (event.pointerType === 'touch' && event.type === 'pointerleave') {
        return;
    }
    const canvas = elements.screen;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    const inside = event.type !== 'pointerleave' && x >= 0 && y >= 0 && x < canvas.width &&
                   y < canvas.height && PanelState().xray;
    panel.module._PagePoint(inside ? x : -1, inside ? y : -1);
    WakePanel();
}
for (const type of ['pointermove', 'pointerdown', 'pointerleave']) {
    elements.screen.addEventListener(type, Point);
}

const KeyPresses = {
    'Tab' : 'xray',
    'f' : 'frame',
    'F' : 'frame',
    'l' : 'line',
    'L' : 'line',
    'ArrowDown' : 'line',
    'w' : 'store',
    'W' : 'store',
    ' ' : 'pause',
    'ArrowRight' : 'step',
    '.' : 'step',
    'ArrowLeft' : 'back',
    ',' : 'back',
    's' : 'save',
    'S' : 'save'
};
document.addEventListener('keydown', (event) => {
    if (whatIf.form.contains(event.target) || stopAt.form.contains(event.target)) {
        return; // typed into the what-if change or the condition
    }
    const name = KeyPresses[event.key];
    if (name && run && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        Press(name);
    }
});
frameButton.addEventListener('click', () => Press('frame'));
elements.panel.forEach(
    (button,
     index) => { button.addEventListener('click', () => Press(Object.keys(PanelKeys)[index])); });

// A click (not a drag) on the X-ray: "stop at the next store here", the
// byte under it. A drag is a probe only, and so is a finger's tap: a finger
// probes where it touches, and the probe stays once it is lifted.
let pressedAt = null;
elements.screen.addEventListener('pointerdown', (event) => {
    pressedAt = event.pointerType === 'touch' ? null : {x : event.clientX, y : event.clientY};
});
elements.screen.addEventListener('pointerup', (event) => {
    const from = pressedAt;
    pressedAt = null;
    if (!from || from.x !== event.clientX || from.y !== event.clientY || !run || !panel.module ||
        ScrubbedViewOpen() || !PanelState().xray) {
        return;
    }
    const canvas = elements.screen;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) {
        panel.module._PageClick(x, y);
        WakePanel();
    }
});

// The "stop at" form: the run holds where the condition is next met; a
// text that names none is said on the status line, nothing armed.
const stopAt = {
    form : document.getElementById('stop-at'),
    condition : document.getElementById('stop-at-condition'),
    button : document.getElementById('stop-at-button'),
};
stopAt.form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!run || !panel.module) {
        return;
    }
    panel.module.ccall('PageStopAt', 'number', [ 'string' ], [ stopAt.condition.value ]);
    WakePanel();
});

// A run starts or ends: its panel as the module has it, the probe empty.
function ResetPanel()
{
    runProbe = '';
    elements.probe.textContent = '';
    FollowPanel();
}

// The line typed, or none to clear, handed to the run's panel; the held run
// shows the X-ray again with it, or says why the line is no change.
function HandWhatIf(text)
{
    if (!run || !panel.module) {
        return;
    }
    LeaveScrubbedView();
    panel.module.ccall('PageWhatIf', 'number', [ 'string' ], [ text ]);
    WakePanel();
}
whatIf.form.addEventListener('submit', (event) => {
    event.preventDefault();
    HandWhatIf(whatIf.change.value);
    whatIf.change.value = '';
});
whatIf.clear.addEventListener('click', () => HandWhatIf(''));
