// The scrubber worked in one run of the demo page, for drive_page.mjs (see
// --scrub and --merge there). What each step left on the page goes to the
// report: the scrubber's label, the probe's first line, the picture last
// handed over, whether the canvas still shows the scrubber's X-ray, and
// what the run's last save offered.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {WaitFor, WaitUntilStill} from './drive_panel.mjs';

// The scrubber's picture the cases go to.
const Scrubbed = 50;

// The run held at a picture past 200, with the X-ray on and the
// scrubber's length measured; returns the picture held.
async function HoldWithXray(evaluate, ended)
{
    while (!ended() && (await evaluate('demoPage.presented()')) < 200) {
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await evaluate(`demoPage.press('pause')`);
    const held = await WaitUntilStill(evaluate);
    await evaluate(`demoPage.press('xray')`);
    await WaitFor(evaluate, `!document.getElementById('scrubber').disabled`);
    return held;
}

// Two animation frames of the page's: whatever was handed over is drawn.
function Drawn(evaluate)
{
    return evaluate(
        'new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))');
}

const ReadPage = `({
    label : document.getElementById('scrubbed').textContent,
    probe : document.getElementById('probe').textContent.split('\\n')[0],
    presented : demoPage.presented(),
    canvas : PictureAsBase64(),
    saved : demoPage.saved.map((archive) => archive.name),
})`;

// After scrubbing to picture 50 of the run held at `held`, each of the
// pointer, S, the left and the right arrow: run.DEMO.scrub.CASE.*.
export async function WorkScrubber({page, evaluate, name, ended, report})
{
    const key = `run.${name}.scrub`;
    const savedBefore = await evaluate('demoPage.saved.length');
    const held = await HoldWithXray(evaluate, ended);
    report.push(`${key}.held=${held}`);
    const cases = {
        pointer : async () => {
            const [x, y] = await evaluate(`(() => {
                const box = document.getElementById('screen').getBoundingClientRect();
                return [box.left + (4 + 10.5) * box.width / 800,
                        box.top + (14 + 20.5) * box.height / 600];
            })()`);
            await page('Input.dispatchMouseEvent', {type : 'mouseMoved', x, y});
        },
        save : async () => {
            const before = await evaluate('demoPage.saved.length');
            await page('Input.dispatchKeyEvent', {type : 'keyDown', key : 's', text : 's'});
            await page('Input.dispatchKeyEvent', {type : 'keyUp', key : 's'});
            await WaitFor(evaluate, `demoPage.saved.length > ${before}`);
        },
        back : async () => {
            await page('Input.dispatchKeyEvent',
                       {type : 'rawKeyDown', key : 'ArrowLeft', windowsVirtualKeyCode : 37});
            await page('Input.dispatchKeyEvent',
                       {type : 'keyUp', key : 'ArrowLeft', windowsVirtualKeyCode : 37});
            await WaitFor(evaluate, `demoPage.presented() === ${held - 1}`);
        },
        step : async () => {
            await page('Input.dispatchKeyEvent',
                       {type : 'rawKeyDown', key : 'ArrowRight', windowsVirtualKeyCode : 39});
            await page('Input.dispatchKeyEvent',
                       {type : 'keyUp', key : 'ArrowRight', windowsVirtualKeyCode : 39});
            await WaitFor(evaluate, `demoPage.presented() === ${held}`);
        },
    };
    for (const [what, act] of Object.entries(cases)) {
        const scrubbed = await evaluate(`demoPage.scrub(${Scrubbed})`);
        const before = await evaluate(ReadPage);
        report.push(`${key}.${what}.scrub_label=${before.label}`);
        await act();
        await Drawn(evaluate);
        const after = await evaluate(ReadPage);
        report.push(`${key}.${what}.label=${after.label}`);
        report.push(`${key}.${what}.probe=${after.probe}`);
        report.push(`${key}.${what}.presented=${after.presented}`);
        report.push(`${key}.${what}.shows_scrubbed=${after.canvas === scrubbed ? 1 : 0}`);
        report.push(`${key}.${what}.saved=${after.saved.slice(savedBefore).pop() || ''}`);
    }
    await evaluate(`demoPage.press('xray')`);
    await evaluate(`demoPage.press('pause')`);
}

// Forty clicks along the scrubber, as quick as the browser takes them: how
// many changes the page saw, how many runs it started to work them out
// (run.DEMO.merge.*), and the X-ray it shows at the end (DEMO.merged.rgba).
export async function MergeScrubs({page, evaluate, name, ended, report, outDir})
{
    const key = `run.${name}.merge`;
    await HoldWithXray(evaluate, ended);
    // Counted around the module's call, whatever the page does with it.
    await evaluate(`demoPage.scrub(1).then(() => {
        window.changesSeen = 0;
        document.getElementById('scrubber').addEventListener('change', () => ++window.changesSeen);
        window.scrubsWorkedOut = 0;
        const module = scrub.module;
        // The call that starts a position's run: whole, or in slices.
        const start = module._ScrubTo ? '_ScrubTo' : '_XrayOfPicture';
        const workOut = module[start];
        module[start] = (...values) => {
            ++window.scrubsWorkedOut;
            return workOut(...values);
        };
    })`);
    const box = await evaluate(`(() => {
        const box = document.getElementById('scrubber').getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
    })()`);
    const clicks = [];
    const count = 40;
    for (let i = 0; i < count; ++i) {
        // Each click far from the last, away from where the thumb stands.
        const place = i % 2 === 0 ? i / 2 : count / 2 + (i - 1) / 2;
        const x = box[0] + 10 + ((box[2] - 20) * (place + 0.5)) / count;
        const y = box[1] + box[3] / 2;
        const click = {x, y, button : 'left', clickCount : 1};
        clicks.push(page('Input.dispatchMouseEvent', {type : 'mousePressed', ...click}));
        clicks.push(page('Input.dispatchMouseEvent', {type : 'mouseReleased', ...click}));
    }
    await Promise.all(clicks);
    const value = await evaluate(`document.getElementById('scrubber').value`);
    // The page is done once its label shows the last position and it has
    // nothing left to work out.
    await WaitFor(evaluate, `(!scrub.working && /picture ${value}\\b/.test(
                        document.getElementById('scrubbed').textContent))`,
                  60000);
    report.push(`${key}.value=${value}`);
    report.push(`${key}.changes=${await evaluate('window.changesSeen')}`);
    report.push(`${key}.worked=${await evaluate('window.scrubsWorkedOut')}`);
    report.push(
        `${key}.label=${await evaluate(`document.getElementById('scrubbed').textContent`)}`);
    const shown = await evaluate('PictureAsBase64()');
    writeFileSync(join(outDir, `${name}.merged.rgba`), Buffer.from(shown, 'base64'));
    await evaluate(`demoPage.press('xray')`);
    await evaluate(`demoPage.press('pause')`);
}
