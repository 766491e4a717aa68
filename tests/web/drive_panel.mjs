// The front panel worked in one run of the demo page, for drive_page.mjs
// (see --panel there): pause, steps on and back, the X-ray's probe, the
// save, the scrubber, resume; what each showed goes to the report.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

export const Sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The value of `expression` once it is truthy, within `limitMs`.
export async function WaitFor(evaluate, expression, limitMs = 30000)
{
    for (const give_up = performance.now() + limitMs; performance.now() < give_up;) {
        const value = await evaluate(expression);
        if (value) {
            return value;
        }
        await Sleep(50);
    }
    throw new Error(`waited in vain for ${expression}`);
}

// The retrace the page has shown last, once it has stood still for 300 ms.
export async function WaitUntilStill(evaluate)
{
    let last = await evaluate('demoPage.presented()');
    for (let still = 0; still < 300; still += 50) {
        await Sleep(50);
        const now = await evaluate('demoPage.presented()');
        if (now !== last) {
            last = now;
            still = -50;
        }
    }
    return last;
}

// The panel worked in one run, `name`: `report` takes its lines, `cpuMs`
// tells Chromium's processor time, `outDir` gets DEMO.scrub.rgba.
export async function WorkPanel({page, evaluate, name, ended, report, cpuMs, outDir})
{
    const key = `run.${name}.panel`;
    while (!ended() && (await evaluate('demoPage.presented()')) < 100) {
        await Sleep(20);
    }
    await evaluate(`demoPage.press('pause')`);
    const pausedAt = performance.now();
    report.push(`${key}.paused=${await WaitUntilStill(evaluate)}`);
    const cpuBefore = cpuMs();
    const measuredFrom = performance.now();
    await Sleep(3000);
    report.push(`${key}.paused_cpu_ms=${cpuMs() - cpuBefore}`);
    report.push(`${key}.paused_measured_ms=${performance.now() - measuredFrom}`);
    for (const step of [1, 2]) {
        await evaluate(`demoPage.press('step')`);
        report.push(`${key}.step.${step}=${await WaitUntilStill(evaluate)}`);
    }
    await evaluate(`demoPage.press('back')`);
    report.push(`${key}.back=${await WaitUntilStill(evaluate)}`);

    await evaluate(`demoPage.press('xray')`);
    const [x, y] = await evaluate(`(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return [box.left + (4 + 10.5) * box.width / 800, box.top + (14 + 20.5) * box.height / 600];
    })()`);
    await page('Input.dispatchMouseEvent', {type : 'mouseMoved', x, y});
    report.push(`${key}.probe=${
        (await WaitFor(evaluate, `document.getElementById('probe').textContent`)).split('\n')[0]}`);

    await evaluate(`demoPage.press('save')`);
    const saved = await WaitFor(evaluate, `demoPage.saved.length > 0 && (() => {
        const {name, bytes} = demoPage.saved[0];
        const files = [];
        for (let at = 0; at + 512 <= bytes.length && bytes[at] !== 0;) {
            const field = (from, length) =>
                new TextDecoder().decode(bytes.subarray(at + from, at + from + length)).replace(/\0.*$/s, '');
            const size = parseInt(field(124, 12), 8);
            files.push(field(0, 100) + ':' + size);
            at += 512 + Math.ceil(size / 512) * 512;
        }
        return name + ' ' + files.join(' ');
    })()`);
    report.push(`${key}.saved=${saved}`);

    const scrubbed = await evaluate(`demoPage.scrub(300)`);
    writeFileSync(join(outDir, `${name}.scrub.rgba`), Buffer.from(scrubbed, 'base64'));
    await evaluate(`demoPage.press('xray')`);
    await evaluate(`demoPage.press('pause')`);
    report.push(`${key}.paused_ms=${performance.now() - pausedAt}`);
}
