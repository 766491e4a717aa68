// Drives the demo page in headless Chromium through the DevTools protocol
// (over a pipe, so no WebSocket and no packages are needed): loads the page
// from disk, runs the demos one after the other, and writes what it saw into
// a folder for the test to judge.
//
//   node drive_page.mjs CHROMIUM PAGE_URL OUT_DIR DEMO[@SCREENSHOT_FRAME]... [--measure-stores]
//                       [--panel]
//
// --viewport=WIDTH,HEIGHT,RATIO shows the page at that size in CSS pixels
// and that device pixel ratio (default 1280,1024,1).
//
// --layout reports, at each run's screenshot, where the picture, its text
// and the buttons lie (layout.*), and then ends without waiting for the run.
//
// --scrub scrubs to picture 50 in each run and then moves the pointer, saves,
// steps back and on (drive_scrub.mjs); --merge clicks along the scrubber
// forty times at once; --touch taps and drags a finger over the X-ray
// (drive_touch.mjs), with the page told it has a touch screen.
//
// --hold tries the "stop at" form, a scan line step and a click on the
// held X-ray in each run (drive_hold.mjs).
//
// --try-starts asks the page to start each demo given, instead of running
// it, and reports whether it ran (start.DEMO=ran or refused: MESSAGE).
//
// --panel works the front panel in each run: at retrace 100 it pauses,
// measures Chromium's processor time for 3 s, steps twice and back once,
// shows the X-ray and points at the picture's pixel (10, 20) for the probe,
// saves the state, scrubs to retrace 300 (its X-ray kept as
// DEMO.scrub.rgba), then resumes; the report says where each step stood,
// what the probe said and what the save held (run.DEMO.panel.*).
//
// OUT_DIR gets report.txt (key=value lines; start_buttons holds the ids of
// the start buttons that can be pressed once the page has loaded, status
// the page's status line then),
// DEMO.N.rgba (the picture canvas's pixels at each retrace N the page was
// asked to capture), DEMO.png (a screenshot once the run reached
// SCREENSHOT_FRAME) and end.png (the page after the last run).
import {spawn} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {WorkHold} from './drive_hold.mjs';
import {Sleep, WorkPanel} from './drive_panel.mjs';
import {MergeScrubs, WorkScrubber} from './drive_scrub.mjs';
import {WorkTouch} from './drive_touch.mjs';

const TimeLimitMs = 120000;
const CloseLimitMs = 5000;
const TicksPerSecond = 100; // /proc's clock ticks

function Fail(message)
{
    process.stderr.write(`drive_page: ${message}\n`);
    process.exit(1);
}

const [chromium, pageUrl, outDir, ...rest] = process.argv.slice(2);
if (!chromium || !pageUrl || !outDir) {
    Fail('usage: drive_page.mjs CHROMIUM PAGE_URL OUT_DIR DEMO[@FRAME]... [--measure-stores]');
}
const measureStores = rest.includes('--measure-stores');
const panel = rest.includes('--panel');
const layout = rest.includes('--layout');
const scrubCases = rest.includes('--scrub');
const merge = rest.includes('--merge');
const touchScreen = rest.includes('--touch');
const tryStarts = rest.includes('--try-starts');
const hold = rest.includes('--hold');
const viewportWord = rest.find((word) => word.startsWith('--viewport='));
const [viewportWidth, viewportHeight, viewportRatio] =
    (viewportWord ? viewportWord.slice('--viewport='.length) : '1280,1024,1')
        .split(',')
        .map(Number);
const demos = rest.filter((word) => !word.startsWith('--')).map((word) => {
    const [name, frame] = word.split('@');
    return {name : name, screenshotFrame : frame ? Number(frame) : null};
});

// ---- Chromium and the protocol ----------------------------------------------

const profile = mkdtempSync(join(tmpdir(), 'demo-page-chromium-'));
const browser = spawn(chromium,
                      [
                          '--headless=new',
                          '--no-sandbox',
                          '--disable-gpu',
                          '--no-first-run',
                          '--disable-background-networking',
                          '--disable-component-update',
                          '--disable-sync',
                          `--user-data-dir=${profile}`,
                          '--remote-debugging-pipe',
                          '--window-size=1280,1024',
                          'about:blank',
                      ],
                      {stdio : [ 'ignore', 'ignore', 'pipe', 'pipe', 'pipe' ]});
let browserLog = '';
browser.stderr.on('data', (data) => { browserLog += data; });

function RemoveProfile()
{
    // Chromium's helpers may still be writing into it for a moment.
    rmSync(profile, {recursive : true, force : true, maxRetries : 10, retryDelay : 100});
}
function UnexpectedEnd(code, signal)
{
    process.stderr.write(`drive_page: Chromium ended (${signal || code})\n${browserLog}`);
    RemoveProfile();
    process.exit(1);
}
browser.on('exit', UnexpectedEnd);

// Closes Chromium (asked first, killed if it does not go), then exits.
async function Finish(code)
{
    clearTimeout(deadline);
    browser.off('exit', UnexpectedEnd);
    if (browser.exitCode === null && browser.signalCode === null) {
        const exited = new Promise((resolve) => browser.once('exit', resolve));
        Send('Browser.close').catch(() => {});
        const timer = setTimeout(() => browser.kill('SIGKILL'), CloseLimitMs);
        await exited;
        clearTimeout(timer);
    }
    RemoveProfile();
    process.exit(code);
}
const deadline = setTimeout(() => {
    process.stderr.write(`drive_page: no result within ${TimeLimitMs / 1000} s\n`);
    Finish(1);
}, TimeLimitMs);
browser.on('error', (error) => Fail(`cannot start Chromium: ${error.message}`));

const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];
const pending = new Map();
const listeners = [];
let nextId = 1;
let received = Buffer.alloc(0);

fromBrowser.on('data', (data) => {
    received = Buffer.concat([ received, data ]);
    for (let end = received.indexOf(0); end >= 0; end = received.indexOf(0)) {
        const message = JSON.parse(received.subarray(0, end).toString('utf8'));
        received = received.subarray(end + 1);
        if (message.id !== undefined) {
            const {resolve, reject, method} = pending.get(message.id);
            pending.delete(message.id);
            if (message.error) {
                reject(new Error(`${method}: ${message.error.message}`));
            } else {
                resolve(message.result);
            }
        } else {
            listeners.forEach((listener) => listener(message));
        }
    }
});

function Send(method, params = {}, sessionId = undefined)
{
    const id = nextId++;
    toBrowser.write(JSON.stringify({id, method, params, sessionId}) + '\0');
    return new Promise((resolve, reject) => pending.set(id, {resolve, reject, method}));
}

// ---- Chromium's CPU time, from /proc ----------------------------------------

function CpuTicks(pid)
{
    try {
        const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
        return {parent : Number(fields[1]), ticks : Number(fields[11]) + Number(fields[12])};
    } catch {
        return null;
    }
}

// User and system time of Chromium and every process under it, in ms.
function ChromiumCpuMs()
{
    const all = new Map();
    for (const entry of readdirSync('/proc')) {
        if (/^\d+$/.test(entry)) {
            const stat = CpuTicks(entry);
            if (stat) {
                all.set(Number(entry), stat);
            }
        }
    }
    let total = 0;
    for (const [pid, stat] of all) {
        for (let at = pid; at > 1 && all.has(at); at = all.get(at).parent) {
            if (at === browser.pid) {
                total += stat.ticks;
                break;
            }
        }
    }
    return (total * 1000) / TicksPerSecond;
}

// ---- The layout ----------------------------------------------------------------

function ReportLayout(boxes)
{
    report.push(`layout.viewport=${boxes.viewport.join(' ')}`);
    report.push(`layout.ratio=${boxes.ratio}`);
    report.push(`layout.picture=${boxes.picture.join(' ')}`);
    report.push(`layout.canvas=${boxes.canvas.join(' ')}`);
    if (boxes.registers) {
        report.push(`layout.registers=${boxes.registers.join(' ')}`);
    }
    for (const [id, box] of boxes.buttons) {
        report.push(`layout.button.${id}=${box.join(' ')}`);
    }
}

// ---- The session --------------------------------------------------------------

const report = [];
const errors = [];

async function Main()
{
    const {targetId} = await Send('Target.createTarget', {url : 'about:blank'});
    const {sessionId} = await Send('Target.attachToTarget', {targetId, flatten : true});
    const page = (method, params) => Send(method, params, sessionId);
    listeners.push((message) => {
        if (message.method === 'Runtime.exceptionThrown') {
            errors.push(message.params.exceptionDetails.exception?.description ||
                        message.params.exceptionDetails.text);
        } else if (message.method === 'Runtime.consoleAPICalled' &&
                   message.params.type === 'error') {
            errors.push(message.params.args.map((arg) => arg.value ?? arg.description).join(' '));
        } else if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error') {
            errors.push(message.params.entry.text);
        }
    });
    await page('Runtime.enable');
    await page('Log.enable');
    await page('Page.enable');
    await page('Emulation.setDeviceMetricsOverride', {
        width : viewportWidth,
        height : viewportHeight,
        deviceScaleFactor : viewportRatio,
        mobile : viewportRatio > 1
    });
    if (touchScreen) {
        await page('Emulation.setTouchEmulationEnabled', {enabled : true, maxTouchPoints : 1});
    }
    const evaluate = async (expression) => {
        const {result, exceptionDetails} =
            await page('Runtime.evaluate', {expression, awaitPromise : true, returnByValue : true});
        if (exceptionDetails) {
            throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
        }
        return result.value;
    };

    const loaded = new Promise((resolve) => listeners.push((message) => {
        if (message.method === 'Page.loadEventFired') {
            resolve();
        }
    }));
    await page('Page.navigate', {url : pageUrl});
    await loaded;
    report.push(`loaded_ms=${await evaluate('demoPage.ready.then(() => demoPage.loadedAt)')}`);
    // The start buttons the page made, in order, those that can be pressed.
    report.push(`start_buttons=${
        await evaluate(`Array.from(document.querySelectorAll('button[id^="start-"]:enabled'),
                                   (button) => button.id).join(' ')`)}`);
    report.push(`status=${await evaluate(`document.getElementById('status').textContent`)}`);

    for (const demo of demos) {
        if (tryStarts) {
            report.push(`start.${demo.name}=${
                await evaluate(`demoPage.start('${demo.name}').then(() => 'ran',
                                                                   (error) => 'refused: ' + error.message)`)}`);
            continue;
        }
        const cpuBefore = ChromiumCpuMs();
        const finished = evaluate(`demoPage.start('${demo.name}')`);
        let ended = false;
        finished.then(() => {}, () => {}).finally(() => { ended = true; });
        if (panel) {
            await WorkPanel({
                page,
                evaluate,
                name : demo.name,
                ended : () => ended,
                report,
                cpuMs : ChromiumCpuMs,
                outDir
            });
        }
        const worker = {page, evaluate, name : demo.name, ended : () => ended, report, outDir};
        if (scrubCases) {
            await WorkScrubber(worker);
        }
        if (merge) {
            await MergeScrubs(worker);
        }
        if (touchScreen) {
            await WorkTouch(worker);
        }
        if (hold) {
            await WorkHold(worker);
        }
        if (demo.screenshotFrame !== null) {
            while (!ended && (await evaluate('demoPage.presented()')) < demo.screenshotFrame) {
                await new Promise((resolve) => setTimeout(resolve, 20));
            }
            const {data} = await page('Page.captureScreenshot', {format : 'png'});
            writeFileSync(join(outDir, `${demo.name}.png`), Buffer.from(data, 'base64'));
            if (layout) {
                ReportLayout(await evaluate('demoPage.layout()'));
                continue;
            }
        }
        const run = await finished;
        const cpuMs = ChromiumCpuMs() - cpuBefore;
        const key = `run.${demo.name}`;
        report.push(`${key}.exit_code=${run.exitCode}`);
        report.push(`${key}.length_ms=${run.endedAt - run.startedAt}`);
        report.push(`${key}.first_picture_ms=${run.firstPictureAt - run.startedAt}`);
        report.push(`${key}.presents=${run.presents}`);
        report.push(`${key}.first_present=${run.firstPresent.number} ${run.firstPresent.at}`);
        report.push(`${key}.last_present=${run.lastPresent.number} ${run.lastPresent.at}`);
        report.push(`${key}.cpu_ms=${cpuMs}`);
        for (const [number, base64] of Object.entries(run.captures)) {
            writeFileSync(join(outDir, `${demo.name}.${number}.rgba`),
                          Buffer.from(base64, 'base64'));
        }
        const text = await evaluate('demoPage.readTextScreen()');
        report.push(`${key}.text_shown=${text.shown ? 1 : 0}`);
        text.rows.forEach((row, index) => report.push(`${key}.text_row.${index}=${row}`));
        if (text.cursor) {
            report.push(`${key}.cursor=${text.cursor.row} ${text.cursor.column}`);
        }
        for (const [index, row] of text.rows.entries()) {
            if (row.trim() !== '') {
                const colours = await evaluate(`demoPage.textCellColours(${index}, 0)`);
                report.push(
                    `${key}.text_colours.${index}=${colours.foreground};${colours.background}`);
            }
        }
    }
    // The page as the last run left it.
    const {data} = await page('Page.captureScreenshot', {format : 'png'});
    writeFileSync(join(outDir, 'end.png'), Buffer.from(data, 'base64'));
    if (panel) {
        // What Chromium spends on the page with no run at all, to set a
        // paused run's cost beside.
        const cpuBefore = ChromiumCpuMs();
        const measuredFrom = performance.now();
        await Sleep(3000);
        report.push(`idle_cpu_ms=${ChromiumCpuMs() - cpuBefore}`);
        report.push(`idle_measured_ms=${performance.now() - measuredFrom}`);
    }
    if (measureStores) {
        // The best of five, as a benchmark takes it: the least disturbed.
        const times = [];
        for (let i = 0; i < 5; ++i) {
            times.push(await evaluate('demoPage.measurePlasmaFrame(300)'));
        }
        report.push(`plasma_frame_ms=${Math.min(...times)}`);
    }
    errors.forEach((error) => report.push(`console_error=${error.replace(/\n/g, ' ')}`));
    writeFileSync(join(outDir, 'report.txt'), report.join('\n') + '\n');
}

Main().then(() => Finish(0), (error) => {
    process.stderr.write(`drive_page: ${error.message}\n${browserLog}`);
    Finish(1);
});
