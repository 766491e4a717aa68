// The scrubber: the X-ray of any picture of the whole run. The page runs the
// same program on the virtual clock, with the time of day the run read, up
// to that picture, in a second emulated PC of its own (the programs keep
// their state in globals, so the run under way is left alone), and shows
// the X-ray it composes. The run under way pauses; Space goes on with it.
'use strict';

const scrub = {
    module : null, // the second emulated PC, made at the first use
    pictures : 0,  // in the whole run under way
};

const scrubPage = {
    presentScrubbed(pixels, width, height, number) {
        TakePicture(pixels, width, height);
        DrawPicture();
        elements.scrubbed.textContent = `picture ${number}`;
    },
};

async function ScrubModule()
{
    if (!scrub.module) {
        scrub.module = await createDemoModule({page : scrubPage});
    }
    return scrub.module;
}

async function ScrubTo(number)
{
    if (!run) {
        return;
    }
    const module = await ScrubModule();
    const demo = programs.indexOf(run.demo);
    if (!panel.paused) {
        Press('pause');
    }
    const found = module._XrayOfPicture(demo, run.timeOfDay, number);
    if (found !== 0) {
        elements.scrubbed.textContent = `no picture ${number}`;
    }
}

// A run starts or ends: the scrubber waits for its length (ShowScrubber).
function ResetScrubber()
{
    scrub.pictures = 0;
    elements.scrubbed.textContent = '';
    elements.scrubber.disabled = true;
}

// With the X-ray shown the scrubber shows, and once a run its length is
// measured: the whole run's pictures, from a run of its own (a fraction of
// a second), so not before anyone looks.
function ShowScrubber(xray)
{
    elements.scrubControls.hidden = !xray;
    if (!xray || !run || scrub.pictures > 0) {
        return;
    }
    const measured = run;
    ScrubModule()
        .then((module) => {
            if (run !== measured) {
                return;
            }
            scrub.pictures = module._PicturesInRun(programs.indexOf(run.demo), run.timeOfDay);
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
