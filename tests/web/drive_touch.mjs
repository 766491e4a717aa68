// A finger on the X-ray in one run of the demo page, for drive_page.mjs
// (see --touch there): a tap, then a drag, each followed by a step on, so
// that the probe shown is the one the machine keeps for the next picture;
// and the probe's box against its words. What each left goes to the report
// (run.DEMO.touch.*).
import {WaitFor, WaitUntilStill} from './drive_panel.mjs';

// The X-ray point over picture pixel (x, y), in CSS pixels of the page.
function PixelAt(evaluate, x, y)
{
    return evaluate(`(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return {x : box.left + (4 + ${x} + 0.5) * box.width / 800,
                y : box.top + (14 + ${y} + 0.5) * box.height / 600};
    })()`);
}

const ReadProbe = `(() => {
    const probe = document.getElementById('probe');
    return {first : probe.textContent.split('\\n')[0], lines : probe.textContent.trim().split('\\n').length,
            scroll : probe.scrollHeight, client : probe.clientHeight};
})()`;

export async function WorkTouch({page, evaluate, name, ended, report})
{
    const key = `run.${name}.touch`;
    const touch = (type, points) => page('Input.dispatchTouchEvent', {type, touchPoints : points});
    while (!ended() && (await evaluate('demoPage.presented()')) < 100) {
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await evaluate(`demoPage.press('pause')`);
    let held = await WaitUntilStill(evaluate);
    // The next picture, with the probe the machine holds for it.
    const stepOn = async () => {
        await evaluate(`demoPage.press('step')`);
        held += 1;
        await WaitFor(evaluate, `demoPage.presented() === ${held}`);
    };
    const record = async (what) => {
        const probe = await evaluate(ReadProbe);
        report.push(`${key}.${what}.probe=${probe.first}`);
        report.push(`${key}.${what}.lines=${probe.lines}`);
        report.push(`${key}.${what}.box=${probe.scroll} ${probe.client}`);
    };

    // A tap on pixel (10, 20), then a step: the probe stays.
    const tap = await PixelAt(evaluate, 10, 20);
    await touch('touchStart', [ tap ]);
    await WaitFor(evaluate,
                  `document.getElementById('probe').textContent.startsWith('PICTURE PIXEL X 10 ')`);
    await touch('touchEnd', []);
    await stepOn();
    await record('tap');

    // A drag from pixel (30, 40) to (90, 120), then a step: the probe follows.
    const from = await PixelAt(evaluate, 30, 40);
    await touch('touchStart', [ from ]);
    for (let i = 1; i <= 6; ++i) {
        await touch('touchMove', [ await PixelAt(evaluate, 30 + 10 * i, 40 + (40 * i) / 3) ]);
    }
    await touch('touchEnd', []);
    await stepOn();
    await record('drag');

    // The longest probe the X-ray's text area holds: five lines of 109
    // characters.
    await evaluate(`(() => {
        const line = 'PICTURE PIXEL X 319 Y 199 SHOWS VALUE FF; DAC ENTRY FF: RED 63 '.padEnd(109, 'W');
        document.getElementById('probe').textContent = Array(5).fill(line).join('\\n') + '\\n';
    })()`);
    await record('longest');
    await evaluate(`demoPage.press('pause')`);
}
