// The page's front panel: X-ray, pause and step, from keys and buttons (see
// page_run.js for the run they act on).
'use strict';

// Keys of the emulated PC, not of the program (which reads none): the same
// as in the window. The machine takes them at its next picture.
const PanelKeys = {
    xray : 0,
    pause : 1,
    step : 2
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
        elements.registers.hidden = !panel.xray;
        BesideChanged();
    } else if (name === 'pause') {
        panel.paused = !panel.paused;
        elements.panel[1].textContent = panel.paused ? 'Resume' : 'Pause';
    }
    panel.module._PagePress(PanelKeys[name]);
    const wake = panel.module.wakePanel;
    if (wake) {
        panel.module.wakePanel = null;
        wake();
    }
}

const KeyPresses = {
    'Tab' : 'xray',
    ' ' : 'pause',
    'ArrowRight' : 'step',
    '.' : 'step'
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
    elements.registers.hidden = !xray;
    BesideChanged();
}
