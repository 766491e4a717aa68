// The scrubber: the X-ray of any picture of the whole run. The page runs the
// same program on the virtual clock, with the time of day the run read, up
// to that picture, in a second emulated PC of its own (the programs keep
// their state in globals, so the run under way is left alone), and shows
// the X-ray it composes. The run under way pauses; Space goes on with it.
'use strict';

const scrub = {
    module : null, // the second emulated PC, made at the first use
    pictures : 0,  // in the whole run under way
    shown : false, // the canvas holds a scrubbed X-ray
};

const scrubPage = {
    presentScrubbed(pixels, width, height, number) {
        TakePicture(pixels, width, height);
        DrawPicture();
        scrub.shown = true;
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

// A run starts: the scrubber's length is its whole run's pictures.
async function ResetScrubber(xray)
{
    scrub.shown = false;
    elements.scrubbed.textContent = '';
    elements.scrubber.disabled = !run;
    elements.scrubControls.hidden = !xray;
    if (!run) {
        return;
    }
    const module = await ScrubModule();
    scrub.pictures = module._PicturesInRun(programs.indexOf(run.demo), run.timeOfDay);
    elements.scrubber.max = String(Math.max(1, scrub.pictures));
    elements.scrubber.value = '1';
}

elements.scrubber.addEventListener('change', () => {
    ScrubTo(Number(elements.scrubber.value))
        .catch((error) => { elements.scrubbed.textContent = `cannot scrub: ${error.message}`; });
});
