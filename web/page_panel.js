// The page's front panel: X-ray, pause, step on and back, save, from keys
// and buttons, and the probe under the pointer over the X-ray (see
// page_run.js for the run they act on).
'use strict';

// Keys of the emulated PC, not of the program (which reads none): the same
// as in the window. The machine takes them at its next picture.
const PanelKeys = {
    xray : 0,
    pause : 1,
    step : 2,
    back : 3,
    save : 4
};
const panel = {
    xray : false,
    paused : false,
    module : null
};

function Press(name)
{
    if (!run || !panel.module) {
        return;
    }
    if (name === 'xray') {
        panel.xray = !panel.xray;
        ShowXrayText();
    } else if (name === 'pause') {
        panel.paused = !panel.paused;
        elements.panel[1].textContent = panel.paused ? 'Resume' : 'Pause';
    }
    panel.module._PagePress(PanelKeys[name]);
    WakePanel();
}

// The X-ray's text beside it (registers, probe, scrubber) shows with it.
function ShowXrayText()
{
    elements.registers.hidden = !panel.xray;
    elements.probe.hidden = !panel.xray;
    ShowScrubber(panel.xray);
    BesideChanged();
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

// The pointer over the X-ray, in the X-ray's own pixels, or gone from it.
function Point(event)
{
    if (!run || !panel.module) {
        return;
    }
    const canvas = elements.screen;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    const inside = panel.xray && event.type !== 'pointerleave' && x >= 0 && y >= 0 &&
                   x < canvas.width && y < canvas.height;
    panel.module._PagePoint(inside ? x : -1, inside ? y : -1);
    WakePanel();
}
for (const type of ['pointermove', 'pointerdown', 'pointerleave']) {
    elements.screen.addEventListener(type, Point);
}

const KeyPresses = {
    'Tab' : 'xray',
    ' ' : 'pause',
    'ArrowRight' : 'step',
    '.' : 'step',
    'ArrowLeft' : 'back',
    ',' : 'back',
    's' : 'save',
    'S' : 'save'
};
document.addEventListener('keydown', (event) => {
    const name = KeyPresses[event.key];
    if (name && run && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        Press(name);
    }
});
elements.panel.forEach(
    (button,
     index) => { button.addEventListener('click', () => Press(Object.keys(PanelKeys)[index])); });

// A run starts or ends: not paused, the X-ray as `xray` says.
function ResetPanel(xray)
{
    panel.xray = xray;
    panel.paused = false;
    elements.panel[1].textContent = 'Pause';
    elements.probe.textContent = '';
    ShowXrayText();
}
