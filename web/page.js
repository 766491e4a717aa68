// The page around the emulated PC: start buttons, the picture in a 4:3
// canvas, the text screen, full screen, and a test switch in the URL.
//
// The machine runs on the page's thread and hands over every picture it
// finishes (at each retrace, 70 a second); the page keeps only the latest
// and shows it at the browser's animation frames, so the browser's refresh
// rate never changes the run. The machine waits for animation frames, so the
// page wakes once a display frame to run and draw alike (see "The run's
// waits").
//
// Test switch: ?clock=virtual runs without waiting (as fast as the machine
// goes), &time=HH:MM:SS.CC fixes the time of day the programs read, and
// &capture=N,M,... keeps the picture canvas's pixels at those retraces,
// &xray=on starts every run with the X-ray on.
'use strict';

const Demos = [ 'starfield', 'plasma' ];
const TextColumns = 80;
const TextRows = 25;

const elements = {
    stage : document.getElementById('stage'),
    screen : document.getElementById('screen'),
    text : document.getElementById('text-screen'),
    status : document.getElementById('status'),
    fullScreen : document.getElementById('full-screen'),
    starts : Demos.map((name) => document.getElementById('start-' + name)),
    registers : document.getElementById('registers'),
    panel : [ 'xray', 'pause', 'step' ].map((name) => document.getElementById(name)),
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

// ---- Layout: the largest 4:3 box the stage holds ---------------------------

function FitBox()
{
    const width = elements.stage.clientWidth;
    const height = elements.stage.clientHeight;
    const scale = Math.min(width / 4, height / 3);
    return {width : Math.floor(scale * 4), height : Math.floor(scale * 3)};
}

// ---- The picture ------------------------------------------------------------

// The visible canvas holds the adapter's pixels one for one, and the
// compositor scales it to the 4:3 box without smoothing (page.css): of the
// ways to show a 320 x 200 picture 70 times a second, the one that costs the
// browser least (measured against scaling it up in a second canvas).
const picture = elements.screen;
const pictureContext = picture.getContext('2d', {willReadFrequently : true});
let pictureImage = null;

function LayOutPicture()
{
    const box = FitBox();
    picture.style.width = box.width + 'px';
    picture.style.height = box.height + 'px';
}

function DrawPicture()
{
    // Laid out again only when the picture changes size or comes back from
    // the text screen; a resize of the window lays it out by itself.
    if (picture.width !== pictureImage.width || picture.height !== pictureImage.height ||
        picture.hidden) {
        picture.width = pictureImage.width;
        picture.height = pictureImage.height;
        picture.hidden = false;
        elements.text.hidden = true;
        LayOutPicture();
    }
    pictureContext.putImageData(pictureImage, 0, 0);
}

function PictureAsBase64()
{
    const bytes = pictureContext.getImageData(0, 0, picture.width, picture.height).data;
    let text = '';
    const chunk = 0x8000;
    for (let i = 0; i < bytes.length; i += chunk) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + chunk));
    }
    return btoa(text);
}

// ---- The text screen --------------------------------------------------------

let textScreen = null;
let glyphWidth = 0; // a monospace character's width per pixel of font size

function CssColour(colours, index)
{
    return `rgb(${colours[index * 3]}, ${colours[index * 3 + 1]}, ${colours[index * 3 + 2]})`;
}

// One row of cells as spans of one attribute each; the cursor's cell alone.
function TextRow(screen, row)
{
    const line = document.createElement('div');
    let span = null;
    let spanAttribute = -1;
    for (let column = 0; column < screen.columns; ++column) {
        const at = (row * screen.columns + column) * 2;
        const attribute = screen.cells[at + 1];
        const cursor =
            screen.cursorVisible && row === screen.cursorRow && column === screen.cursorColumn;
        if (span === null || attribute !== spanAttribute || cursor ||
            span.classList.contains('cursor')) {
            span = document.createElement('span');
            // Foreground: the low four bits; background: the next three (the top
            // bit blinks, which is not shown).
            span.style.color = CssColour(screen.colours, attribute & 0x0f);
            span.style.backgroundColor = CssColour(screen.colours, (attribute >> 4) & 0x07);
            if (cursor) {
                span.className = 'cursor';
            }
            spanAttribute = attribute;
            line.appendChild(span);
        }
        span.textContent += CodePage437[screen.cells[at]];
    }
    return line;
}

function LayOutText()
{
    const box = FitBox();
    const style = elements.text.style;
    if (glyphWidth === 0) {
        const measure = document.createElement('canvas').getContext('2d');
        measure.font = '100px ' + getComputedStyle(elements.text).fontFamily;
        glyphWidth = measure.measureText('M'.repeat(TextColumns)).width / (100 * TextColumns);
    }
    const columns = textScreen ? textScreen.columns : TextColumns;
    const rows = textScreen ? textScreen.rows : TextRows;
    const lineHeight = box.height / rows;
    style.width = box.width + 'px';
    style.height = box.height + 'px';
    style.lineHeight = lineHeight + 'px';
    style.fontSize = Math.min(lineHeight, box.width / (columns * glyphWidth)) + 'px';
}

function DrawText()
{
    const rows = [];
    for (let row = 0; row < textScreen.rows; ++row) {
        rows.push(TextRow(textScreen, row));
    }
    elements.text.replaceChildren(...rows);
    LayOutText();
    elements.text.hidden = false;
    elements.screen.hidden = true;
}

// ---- Showing the latest picture at animation frames ------------------------

let latestKind = null; // 'graphics' or 'text'
let unshown = false;
let lastAnimationFrame = 0;

function ShowLatest()
{
    if (!unshown) {
        return;
    }
    unshown = false;
    if (latestKind === 'graphics') {
        DrawPicture();
    } else {
        DrawText();
    }
}

// An animation frame is asked for only when a picture waits to be shown: a
// page with nothing new (a paused run, the end of a run) draws nothing and
// keeps the browser idle.
let animationFrameAsked = false;

function OnAnimationFrame(now)
{
    animationFrameAsked = false;
    lastAnimationFrame = now;
    WakeIfDue();
    ShowLatest();
}

function AskForAnimationFrame()
{
    if (!animationFrameAsked) {
        animationFrameAsked = true;
        requestAnimationFrame(OnAnimationFrame);
    }
}

function ShowAtNextAnimationFrame()
{
    unshown = true;
    AskForAnimationFrame();
}

// Where animation frames stall (a headless browser), pictures still show, at
// most as often as a common display refreshes.
const AnimationFrameStall = 250;
const FallbackInterval = 1000 / 60;
let lastFallback = 0;

function AnimationFramesStall(now)
{
    return now - lastAnimationFrame > AnimationFrameStall;
}

function ShowIfAnimationFramesStall()
{
    const now = performance.now();
    if (AnimationFramesStall(now) && now - lastFallback >= FallbackInterval) {
        lastFallback = now;
        ShowLatest();
    }
}

// ---- The run's waits --------------------------------------------------------

// A paced run that is ahead of the browser's clock sleeps until the first
// animation frame at or after the moment it waits for, and runs on in that
// frame's callback, which then draws what it made: one wake a display frame
// for running and drawing alike, instead of a timer's wake beside each frame.
// A picture is drawn at the same frame as if a timer had woken the run at the
// moment. Where animation frames stall (a hidden tab, a headless browser),
// a timer wakes the run: at the moment itself once frames are seen to stall,
// else a stall's length after it.
let sleeping = null; // {moment, wakeUp, timer}

function Wake()
{
    const {wakeUp, timer} = sleeping;
    sleeping = null;
    clearTimeout(timer);
    wakeUp();
}

function WakeIfDue()
{
    if (!sleeping) {
        return;
    }
    if (performance.now() >= sleeping.moment) {
        Wake();
    } else {
        AskForAnimationFrame();
    }
}

function SleepUntil(moment, wakeUp)
{
    const now = performance.now();
    const backstop = AnimationFramesStall(now) ? moment : moment + AnimationFrameStall;
    sleeping = {moment : moment, wakeUp : wakeUp, timer : setTimeout(Wake, backstop - now)};
    AskForAnimationFrame();
}

// ---- Runs -------------------------------------------------------------------

let run = null; // the run under way

function NotePresent(number)
{
    const now = performance.now();
    run.presents += 1;
    run.firstPresent = run.firstPresent || {number : number, at : now};
    run.lastPresent = {number : number, at : now};
}

const page = {
    presentPicture(pixels, width, height, number) {
        if (!pictureImage || pictureImage.width !== width || pictureImage.height !== height) {
            pictureImage = new ImageData(width, height);
        }
        pictureImage.data.set(pixels);
        latestKind = 'graphics';
        ShowAtNextAnimationFrame();
        NotePresent(number);
        run.firstPictureAt = run.firstPictureAt || performance.now();
        if (testSwitch.capture.has(number)) {
            DrawPicture();
            run.captures[number] = PictureAsBase64();
        }
        ShowIfAnimationFramesStall();
    },
    sleepUntil : SleepUntil,
    presentRegisters(text) {
        elements.registers.textContent = text;
        elements.registers.hidden = !panel.xray;
    },
    presentText(screen) {
        textScreen = screen;
        latestKind = 'text';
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
}

async function Start(module, name)
{
    if (run) {
        throw new Error('a demo is already running');
    }
    run = {demo : name, presents : 0, captures : {}, startedAt : performance.now()};
    const xray = testSwitch.xray ? 1 : 0;
    ResetPanel(testSwitch.xray);
    SetButtons(false);
    elements.status.textContent =
        `${name} running` + (testSwitch.virtualClock ? ' on the virtual clock' : '');
    try {
        run.exitCode = await module.ccall(
            'RunDemo', 'number', [ 'number', 'number', 'number', 'number' ],
            [ Demos.indexOf(name), testSwitch.virtualClock ? 1 : 0, testSwitch.timeOfDay, xray ],
            {async : true});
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
        ResetPanel(false);
        SetButtons(true);
    }
}

// What the text screen shows, read back from the page: rows of text, the
// cursor's cell, and the colours of a cell as drawn.
function ReadTextScreen()
{
    const rows = Array.from(elements.text.children, (line) => line.textContent);
    let cursor = null;
    Array.from(elements.text.children).forEach((line, row) => {
        const mark = line.querySelector('.cursor');
        if (mark) {
            let column = 0;
            for (let span = line.firstChild; span !== mark; span = span.nextSibling) {
                column += span.textContent.length;
            }
            cursor = {row : row, column : column};
        }
    });
    return {shown : !elements.text.hidden, rows : rows, cursor : cursor};
}

function TextCellColours(row, column)
{
    let left = column;
    for (const span of elements.text.children[row].children) {
        if (left < span.textContent.length) {
            const style = getComputedStyle(span);
            return {foreground : style.color, background : style.backgroundColor};
        }
        left -= span.textContent.length;
    }
    return null;
}

// For the browser tests and for curious visitors.
const demoPage = {
    runs : [],
    testSwitch : testSwitch,
    readTextScreen : ReadTextScreen,
    presented : () => (run && run.lastPresent ? run.lastPresent.number : 0),
    textCellColours : TextCellColours,
    press : (name) => Press(name),
};
window.demoPage = demoPage;

// ---- Start ------------------------------------------------------------------

function LayOut()
{
    if (latestKind === 'text') {
        LayOutText();
    } else {
        LayOutPicture();
    }
}
window.addEventListener('resize', LayOut);
document.addEventListener('fullscreenchange', LayOut);
elements.fullScreen.addEventListener('click', () => {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else {
        elements.stage.requestFullscreen().catch(
            (error) => { elements.status.textContent = `Full screen refused: ${error.message}`; });
    }
});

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
                Demos.forEach((name, index) => {
                    elements.starts[index].addEventListener('click', () => {
                        Start(module, name).catch((error) => {
                            elements.status.textContent = `${name} failed: ${error.message}`;
                            console.error(error);
                        });
                    });
                });
                SetButtons(true);
                elements.status.textContent = 'Ready: choose a demo.';
            },
            (error) => {
                elements.status.textContent = `The emulated PC could not start: ${error}`;
                console.error(error);
            });
