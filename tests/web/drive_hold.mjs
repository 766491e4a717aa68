// Holding a run of the demo page, for drive_page.mjs (see --hold there):
// a text that names no condition typed into the "stop at" form, then
// line:100, a step by scan line from there, and a click on the held X-ray's
// picture pixel (10, 20); the status line after each goes to the report
// (run.DEMO.hold.*), then the run is resumed.
import {WaitFor} from './drive_panel.mjs';

const Status = `document.getElementById('status').textContent`;

// The condition typed into the form and its button pressed.
function StopAt(evaluate, text)
{
    return evaluate(`(() => {
        document.getElementById('stop-at-condition').value = ${JSON.stringify(text)};
        document.getElementById('stop-at-button').click();
    })()`);
}

export async function WorkHold({page, evaluate, name, ended, report})
{
    const key = `run.${name}.hold`;
    await WaitFor(evaluate, `demoPage.presented() >= 50`);
    if (ended()) {
        throw new Error('the run ended before the hold was tried');
    }
    await StopAt(evaluate, 'line:1000x');
    report.push(`${key}.refused=${
        await WaitFor(evaluate, `${Status}.includes('no condition') && ${Status}`)}`);

    await StopAt(evaluate, 'line:100');
    report.push(`${key}.held=${await WaitFor(evaluate, `${Status}.includes('held') && ${Status}`)}`);
    report.push(`${key}.line_button_shown=${
        await evaluate(`!document.getElementById('line').hidden`)}`);

    await evaluate(`document.getElementById('line').click()`);
    report.push(`${key}.stepped=${
        await WaitFor(evaluate, `${Status}.includes('next scan line') && ${Status}`)}`);

    // A click (press and release in one place) on the held X-ray's picture
    // pixel (10, 20).
    const {x, y} = await evaluate(`(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return {x : box.left + (4 + 10.5) * box.width / 800, y : box.top + (14 + 20.5) * box.height / 600};
    })()`);
    await page('Input.dispatchMouseEvent', {type : 'mouseMoved', x, y});
    for (const type of [ 'mousePressed', 'mouseReleased' ]) {
        await page('Input.dispatchMouseEvent', {type, x, y, button : 'left', clickCount : 1});
    }
    report.push(
        `${key}.clicked=${await WaitFor(evaluate, `${Status}.includes('stop at store') && ${Status}`)}`);
    // On from there: the store armed holds the run again if the starfield
    // stores to that byte before it ends; each hold is resumed.
    await evaluate(`demoPage.press('pause')`);
    while (!ended()) {
        if (await evaluate(`${Status}.includes('held at store:')`)) {
            await evaluate(`demoPage.press('pause')`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}
