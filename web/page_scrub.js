// The scrubber: the X-ray of any picture of the whole run. The page runs the
// same program on the virtual clock, with the time of day the run read, up
// to that picture, in a second emulated PC of its own (the programs keep
// their state in globals, so the run under way is left alone), and shows
// the X-ray it composes. The run under way pauses; Space goes on with it.
//
// The scrubber's picture stands in the place of the run's until a front
// panel key: the key first closes the scrubber's view, so that the label,
// the probe, the save and the steps all speak of the picture shown (the
// probe, the save and the steps work on the run's pictures only).
'use strict';

const scrub = {
    module : null,  // the second emulated PC, made at the first use
    pictures : 0,   // in the whole run under way
    image : null,   // the scrubber's last X-ray, RGBA
    shown : null,   // the number of the scrubber's picture on the canvas; null: the run's
    wanted : null,  // the latest position asked for and not yet worked out
    working : null, // the scrubs under way, until the latest is worked out
    runPicture : 0, // the run's picture last drawn
};

const scrubPage = {
    presentScrubbed(pixels, width, height, number) {
        if (!scrub.image || scrub.image.width !== width || scrub.image.height !== height) {
            scrub.image = new ImageData(width, height);
        }
        scrub.image.data.set(pixels);
        scrub.shown = number;
        DrawImage(scrub.image);
        // The run's registers and probe speak of the run's picture: hidden
        // in their place, so that nothing moves.
        elements.registers.classList.add('elsewhere');
        elements.probe.textContent =
            `Picture ${number} from the scrubber: the probe, Save, Step and Back work on the ` +
            `run's own picture, and any key goes back to it first.`;
    },
};

function ScrubbedViewOpen()
{
    return scrub.shown !== null;
}

// The label says which picture the X-ray shows, and the position being
// worked out, if any.
function ShowScrubLabel(note)
{
    const shown = ScrubbedViewOpen() ? `picture ${scrub.shown}, from the scrubber`
                                     : `the run's picture ${scrub.runPicture}`;
    elements.scrubbed.textContent = note ? `${shown} (${note})` : shown;
}

// The run's picture `number` is on the canvas.
function RunPictureShown(number)
{
    scrub.runPicture = number;
    if (!elements.scrubControls.hidden) {
        ShowScrubLabel();
    }
}

// Back to the run's picture, visibly, before a key acts on it; a position
// still to be worked out is dropped.
function LeaveScrubbedView()
{
    scrub.wanted = null;
    if (!ScrubbedViewOpen()) {
        return;
    }
    scrub.shown = null;
    elements.registers.classList.remove('elsewhere');
    elements.probe.textContent = runProbe;
    ShowRunAgain();
    elements.scrubbed.textContent = `scrubber closed: the run's picture ${scrub.runPicture}`;
}

async function ScrubModule()
{
    if (!scrub.module) {
        scrub.module = await createDemoModule({page : scrubPage});
    }
    return scrub.module;
}

// Once the page has painted and the events that came meanwhile are in.
function NextPaint()
{
    return new Promise((resolve) => {
        const timer = setTimeout(resolve, AnimationFrameStall);
        requestAnimationFrame(() => setTimeout(() => {
                                  clearTimeout(timer);
                                  resolve();
                              }, 0));
    });
}

// Each position takes a run of the program up to it, and the page waits
// meanwhile: positions asked for during one are merged, and only the
// latest is worked out next, if it is not the one shown.
function ScrubTo(number)
{
    scrub.wanted = number;
    if (!scrub.working) {
        scrub.working = WorkOutScrubs().finally(() => { scrub.working = null; });
    }
    return scrub.working;
}

// The module works a position out a few milliseconds at a time, and the
// page answers input in between. True: the X-ray is shown; false: the run
// has no such picture; null: a later position came first.
const ScrubSlice = 30; // ms
async function WorkOut(module, number)
{
    module._ScrubTo(programs.indexOf(run.demo), run.timeOfDay, number);
    for (;;) {
        module._ScrubStep(ScrubSlice);
        const outcome = module._ScrubOutcome();
        if (outcome !== 0) {
            return outcome > 0;
        }
        await new Promise((resolve) => setTimeout(resolve, 0));
        if (scrub.wanted !== null || !run) {
            return null;
        }
    }
}

async function WorkOutScrubs()
{
    const module = await ScrubModule();
    for (;;) {
        if (scrub.wanted !== null && run) {
            ShowScrubLabel(`working out picture ${scrub.wanted}`);
        }
        await NextPaint();
        const number = scrub.wanted;
        scrub.wanted = null;
        if (number === null || !run) {
            return;
        }
        if (number === scrub.shown) {
            ShowScrubLabel();
            continue;
        }
        if (!PanelState().paused) {
            PressKey('pause');
        }
        const found = await WorkOut(module, number);
        if (found !== null) {
            ShowScrubLabel(found ? '' : `no picture ${number}`);
        }
    }
}

// A run starts or ends: the scrubber waits for its length (ShowScrubber).
function ResetScrubber()
{
    scrub.pictures = 0;
    scrub.wanted = null;
    scrub.shown = null;
    scrub.runPicture = 0;
    elements.registers.classList.remove('elsewhere');
    elements.scrubbed.textContent = '';
    elements.scrubber.disabled = true;
}

// With the X-ray shown the scrubber shows, and once a run its length is
// measured: the whole run's pictures, from a run of its own (a fraction of
// a second), so not before anyone looks.
function ShowScrubber(xray)
{
    elements.scrubControls.hidden = !xray;
    if (!xray) {
        LeaveScrubbedView();
    }
    if (!xray || !run || scrub.pictures > 0) {
        return;
    }
    const measured = run;
    ScrubModule()
        .then((module) => {
            if (run !== measured) {
                return;
            }
            module._MeasurePictures(programs.indexOf(run.demo), run.timeOfDay);
            scrub.pictures = module._PicturesMeasured();
            elements.scrubber.max = String(Math.max(1, scrub.pictures));
            elements.scrubber.value = '1';
            elements.scrubber.disabled = false;
        })
        .catch((error) => { elements.scrubbed.textContent = `cannot scrub: ${error.message}`; });
}

elements.scrubber.addEventListener('change', () => {
    ScrubTo(Number(elements.scrubber.value))
        .catch((error) => { elements.scrubbed.textContent = `cannot scrub: ${error.message}`; });
});
