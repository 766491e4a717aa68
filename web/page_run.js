// The runs: the start buttons, one a program the emulated PC offers, what
// the machine hands the page during a run, and the page's start once the
// emulated PC has loaded.
'use strict';

let run = null;    // the run under way
let programs = []; // the programs' names, as the emulated PC numbers them

function NotePresent(number)
{
    const now = performance.now();
    run.presents += 1;
    run.firstPresent = run.firstPresent || {number : number, at : now};
    run.lastPresent = {number : number, at : now};
}

const page = {
    presentPicture(pixels, width, height, number) {
        TakePicture(pixels, width, height, number);
        ShowAtNextAnimationFrame();
        NotePresent(number);
        run.firstPictureAt = run.firstPictureAt || performance.now();
        if (testSwitch.capture.has(number)) {
            DrawPicture();
            run.captures[number] = PictureAsBase64();
        }
        ShowIfAnimationFramesStall();
    },
    presentRegisters : ShowRegisters,
    presentProbe : ShowProbe,
    saveState(state) { SaveState(run.demo, state); },
    // A word from the front panel: the page's status says it.
    presentNote(note) { elements.status.textContent = `${run.demo}: ${note.toLowerCase()}`; },
    // Where the run holds, or a condition armed or refused: as given.
    presentStatus(text) { elements.status.textContent = `${run.demo}: ${text}`; },
    presentText(screen) {
        TakeText(screen);
        ShowAtNextAnimationFrame();
        NotePresent(screen.number);
        ShowIfAnimationFramesStall();
    },
};

function SetButtons(enabled)
{
    for (const button of elements.starts) {
        button.disabled = !enabled;
    }
    for (const button of elements.panel) {
        button.disabled = enabled;
    }
    stopAt.condition.disabled = enabled;
    stopAt.button.disabled = enabled;
}

// What the module asks of the page after a step of the run (StepOutcome):
// the browser's clock to step again at, or one of these.
const Step = {
    again : -1,
    held : -2,
    ended : -3
};

// The run's loop: step the program on, then give the browser the thread
// until the step's outcome says, and so on to the run's end.
async function Drive(module)
{
    for (;;) {
        module._StepDemo();
        const next = module._StepOutcome();
        if (next === Step.ended) {
            return module._DemoStatus();
        }
        if (next === Step.held) {
            await new Promise((resolve) => { module.wakePanel = resolve; });
        } else if (next === Step.again) {
            await new Promise((resolve) => setTimeout(resolve, 0));
        } else {
            await new Promise((resolve) => SleepUntil(next, resolve));
        }
    }
}

async function Start(module, name)
{
    if (testSwitch.refusal) {
        throw new Error(testSwitch.refusal);
    }
    if (run) {
        throw new Error('a demo is already running');
    }
    const demo = programs.indexOf(name);
    if (demo < 0) {
        throw new Error(`no demo is called ${name}`);
    }
    // The time of day the program reads, fixed at the start so that the
    // scrubber's runs read the same.
    const now = new Date();
    const timeOfDay =
        testSwitch.timeOfDay >= 0
            ? testSwitch.timeOfDay
            : ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
                  Math.floor(now.getMilliseconds() / 10);
    run = {demo : name, presents : 0, captures : {}, startedAt : performance.now(), timeOfDay};
    const xray = testSwitch.xray ? 1 : 0;
    ResetScrubber();
    ResetPanel();
    SetButtons(false);
    elements.status.textContent =
        `${name} running` + (testSwitch.virtualClock ? ' on the virtual clock' : '');
    try {
        module._StartDemo(demo, testSwitch.virtualClock ? 1 : 0, timeOfDay, xray);
        run.exitCode = await Drive(module);
        run.endedAt = performance.now();
        ShowLatest();
        const seconds = ((run.endedAt - run.startedAt) / 1000).toFixed(1);
        elements.status.textContent =
            `${name} ended with exit code ${run.exitCode} after ${seconds} s`;
        const finished = run;
        demoPage.runs.push(finished);
        return finished;
    } finally {
        run = null;
        ResetScrubber();
        ResetPanel();
        SetButtons(true);
    }
}

// For the browser tests and for curious visitors.
const demoPage = {
    runs : [],
    saved : [], // the states saved, each {name, bytes}
    testSwitch : testSwitch,
    readTextScreen : ReadTextScreen,
    presented : () => (run && run.lastPresent ? run.lastPresent.number : 0),
    textCellColours : TextCellColours,
    layout : ReadLayout,
    press : (name) => Press(name),
    // The X-ray of picture `number` of the run under way, as the scrubber
    // shows it, as base64 RGBA.
    scrub : async (number) => {
        await ScrubTo(number);
        return PictureAsBase64();
    },
};
window.demoPage = demoPage;

// ---- Start ------------------------------------------------------------------

// The programs the emulated PC offers, each with a start button before the
// full screen button: "Start NAME", its id start-NAME.
function MakeStartButtons(module)
{
    programs =
        Array.from({length : module._ProgramCount()},
                   (_, index) => module.ccall('ProgramName', 'string', [ 'number' ], [ index ]));
    elements.starts = programs.map((name) => {
        const button = document.createElement('button');
        button.id = 'start-' + name;
        button.type = 'button';
        button.textContent = 'Start ' + name;
        button.disabled = true;
        button.addEventListener('click', () => {
            Start(module, name).catch((error) => {
                elements.status.textContent = `${name} failed: ${error.message}`;
                console.error(error);
            });
        });
        elements.fullScreen.before(button);
        return button;
    });
}

LayOutPicture();
demoPage.ready =
    createDemoModule({page : page})
        .then(
            (module) => {
                panel.module = module;
                demoPage.loadedAt = performance.now();
                demoPage.start = (name) => Start(module, name);
                demoPage.measurePlasmaFrame = (frames) =>
                    module.ccall('MeasurePlasmaFrame', 'number', [ 'number' ], [ frames ]);
                MakeStartButtons(module);
                if (testSwitch.refusal) {
                    elements.status.textContent = testSwitch.refusal;
                    return;
                }
                SetButtons(true);
                elements.status.textContent = 'Ready: choose a demo.';
            },
            (error) => {
                elements.status.textContent = `The emulated PC could not start: ${error}`;
                console.error(error);
            });
